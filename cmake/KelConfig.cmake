# The build settings, defined once: cache variables written into one generated header,
# <build>/config/KelConfig.h, that a library reads by linking kel_config (privately) and including
# "KelConfig.h". A changed setting rebuilds only the sources that include it.
set(KEL_INSTALL_FOLDER "/opt/kel_apps/talmir_qel" CACHE STRING "The only folder the programs run from")
set(KEL_UPDATER_NAME "qel_upd" CACHE STRING "File name of the updater inside the installation folder")
set(KEL_LIBRARY_FOLDER "/opt/kel_apps/dll" CACHE STRING "The maker's library folder (icons)")
set(KEL_DATA_ROOT "/var/lib/kel_apps/data" CACHE STRING "Folder under which a server name names a data folder")
set(KEL_DEFAULT_SERVER "demo" CACHE STRING "Built-in default server")
set(KEL_DEFAULT_DATABASE "samples" CACHE STRING "Built-in default database")
set(KEL_UPDATER_PUBLIC_KEY "" CACHE STRING "Ed25519 public key (hex) that signs published updaters")
set(KEL_PRINT_COMMAND "lp -d %p -n 1 -o collate=true %f" CACHE STRING
    "Command that prints a PDF file: %p the printer, %f the file (no shell)")
set(KEL_ORDER_DATA_ACCOUNT_FILE "kel_apps/order_data_account.conf" CACHE STRING
    "The user's own file with the order-data account: absolute, or under the user's configuration folder")

# Each text setting as a C string literal, so a quote or a backslash in a value stays text.
foreach(setting KEL_INSTALL_FOLDER KEL_UPDATER_NAME KEL_LIBRARY_FOLDER KEL_DATA_ROOT KEL_DEFAULT_SERVER
                KEL_DEFAULT_DATABASE KEL_UPDATER_PUBLIC_KEY KEL_PRINT_COMMAND KEL_ORDER_DATA_ACCOUNT_FILE)
  string(REPLACE "\\" "\\\\" text "${${setting}}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  set(${setting}_LITERAL "\"${text}\"")
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/KelConfig.h.in ${PROJECT_BINARY_DIR}/config/KelConfig.h @ONLY)
add_library(kel_config INTERFACE)
target_include_directories(kel_config INTERFACE ${PROJECT_BINARY_DIR}/config)

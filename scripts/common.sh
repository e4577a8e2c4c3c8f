# Sourced by the scripts: the job count, the build folder and the check-build flags they share.
# KEL_JOBS lowers (or raises) the parallel build and test jobs; the default is every core.

kel_jobs() {
  local jobs="${KEL_JOBS:-$(nproc)}"
  if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "KEL_JOBS must be a positive whole number, not '$jobs'" >&2
    exit 2
  fi
  echo "$jobs"
}

kel_build_dir() {
  echo "${KEL_BUILD_DIR:-$root/build}"
}

# Flags of the sanitizer and fuzz builds: -O1 and line tables only keep their compile time
# down (about half of -O2 -g with the sanitizers) while reports still name file and line.
kel_check_flags=(
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
)

# Sourced by the scripts: the job count and the build folder they share.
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

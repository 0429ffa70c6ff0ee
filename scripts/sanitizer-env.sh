# Sourced by the scripts that build or run the sanitizer build: the compiler flags, the options
# sanitized programs run under, and the build step. Needs $top (the source folder).
#
# Reports stop the process with a failing status. Leaks count, except those the committed
# suppression file names (inside system libraries only). Test discovery runs the test
# executables during the build, so these hold for the build as well.
sanitize="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$top/scripts/lsan-suppressions.txt:print_suppressions=0
export QT_QPA_PLATFORM=offscreen

# sanitized_build <folder> <jobs> [cmake arguments...]
sanitized_build() {
  local folder=$1 jobs=$2
  shift 2
  cmake -S "$top" -B "$folder" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUORVANE_FUZZ=ON \
    "-DCMAKE_CXX_FLAGS=$sanitize -fsanitize=fuzzer-no-link" \
    "-DCMAKE_EXE_LINKER_FLAGS=$sanitize" "-DCMAKE_SHARED_LINKER_FLAGS=$sanitize" "$@" >/dev/null
  cmake --build "$folder" --parallel "$jobs"
}

# The sanitizer reports in a test log, also those that did not reach a test's status.
sanitizer_reports() {
  grep -nE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$1"
}

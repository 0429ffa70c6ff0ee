#!/usr/bin/env bash
# The sanitizer stage: builds the project and its tests with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (float-cast-overflow included, no recovery) in a separate build
# folder, runs the whole test suite there, and runs each fuzz target for a bounded time.
# Any sanitizer report fails the stage. Extra arguments go to cmake.
#
#   QUORVANE_ASAN_BUILD_DIR   build folder (default build-asan)
#   QUORVANE_JOBS             build and test parallelism (default: all cores)
#   QUORVANE_FUZZ_SECONDS     time per fuzz target (default 30; 0 skips fuzzing)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVANE_ASAN_BUILD_DIR:-$top/build-asan}
jobs=${QUORVANE_JOBS:-$(nproc)}
seconds=${QUORVANE_FUZZ_SECONDS:-30}
"$top/scripts/install-deps.sh"

# shellcheck source=scripts/sanitizer-env.sh
. "$top/scripts/sanitizer-env.sh"

echo "== sanitizer build in $build"
sanitized_build "$build" "$jobs" "$@"

echo "== test suite under the sanitizers"
log="$build/sanitized-tests.log"
status=0
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 1200 2>&1 | tee "$log" || status=$?
# A report that did not reach a test's status (a child process, say) still fails the stage.
if sanitizer_reports "$log" >/dev/null; then
  echo "Sanitizer reports in the test suite (full output in $log):"
  # A test's status follows its name and dots; a name that holds "Failed" is no failure.
  grep -nE "ERROR: (Address|Leak)Sanitizer|runtime error:|^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*\*\*\*(Failed|Exception|Timeout|Not Run)" "$log" | head -50
  status=1
fi
[ "$status" -eq 0 ] || { echo "FAILED: test suite under the sanitizers"; exit "$status"; }

if [ "$seconds" -gt 0 ]; then
  echo "== fuzz targets, ${seconds}s each"
  for exe in "$build"/fuzz/fuzz_*; do
    # The glob also meets the build's generated folders (fuzz_*_autogen).
    [[ -f $exe && -x $exe ]] || continue
    target=${exe##*/fuzz_}
    work="$build/fuzz-work/$target"
    artifacts="$build/fuzz-artifacts"
    mkdir -p "$work" "$artifacts"
    # New inputs go to the work folder; the checked-in seeds and reproducers are only read.
    inputs=("$work" "$top/fuzz/corpus/$target")
    [ -d "$top/fuzz/reproducers/$target" ] && inputs+=("$top/fuzz/reproducers/$target")
    if ! "$exe" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
         -artifact_prefix="$artifacts/$target-" "${inputs[@]}" >"$build/fuzz-$target.log" 2>&1; then
      tail -60 "$build/fuzz-$target.log"
      echo "FAILED: fuzz target $target found a fault; its input is in $artifacts."
      echo "Add it to fuzz/reproducers/$target/ (replayed by test_fuzz_replay) and mend the fault."
      exit 1
    fi
    grep -E "^stat::number_of_executed_units|^Done" "$build/fuzz-$target.log" | tr '\n' ' ' | sed "s/^/  $target: /"
    echo
  done
fi
echo "== sanitizer stage passed"

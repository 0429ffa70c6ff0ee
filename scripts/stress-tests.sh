#!/usr/bin/env bash
# Runs the whole test suite several times side by side under CPU load, in the plain build and in
# the sanitizer build, and reports every test that failed in any run, with how often. Not part
# of CI: it is for finding tests whose result depends on the machine's speed.
#
# The build folders are reused (build and build-asan) and brought up to date first. Each run has
# its own ctest folder (a CTestTestfile.cmake that names the build), so its logs, its list of
# failures and its JUnit file are its own. The load is busy loops started here and stopped at
# the end. Extra arguments go to cmake.
#
#   QUORVANE_STRESS_PLAIN      plain suites run side by side (default 4)
#   QUORVANE_STRESS_SANITIZED  sanitized suites run side by side (default 2)
#   QUORVANE_STRESS_LOAD       busy loops (default: the number of cores)
#   QUORVANE_STRESS_JOBS       ctest parallelism of each suite (default 2)
#   QUORVANE_JOBS              build parallelism (default: all cores)
#   QUORVANE_BUILD_DIR, QUORVANE_ASAN_BUILD_DIR   the build folders
#   QUORVANE_STRESS_DIR        where the runs' files go (default build/stress)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
plain_build=${QUORVANE_BUILD_DIR:-$top/build}
asan_build=${QUORVANE_ASAN_BUILD_DIR:-$top/build-asan}
plain_runs=${QUORVANE_STRESS_PLAIN:-4}
asan_runs=${QUORVANE_STRESS_SANITIZED:-2}
load=${QUORVANE_STRESS_LOAD:-$(nproc)}
test_jobs=${QUORVANE_STRESS_JOBS:-2}
build_jobs=${QUORVANE_JOBS:-$(nproc)}
out=${QUORVANE_STRESS_DIR:-$plain_build/stress}

# shellcheck source=scripts/sanitizer-env.sh
. "$top/scripts/sanitizer-env.sh"

echo "== builds"
QUORVANE_BUILD_DIR=$plain_build QUORVANE_JOBS=$build_jobs "$top/scripts/build.sh" "$@"
[ "$asan_runs" -eq 0 ] || sanitized_build "$asan_build" "$build_jobs" "$@"

rm -rf "$out"
mkdir -p "$out"

loaders=()
stop_load() {
  for pid in "${loaders[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
}
trap stop_load EXIT
for ((i = 0; i < load; ++i)); do
  yes >/dev/null &
  loaders+=("$!")
done

# run <name> <build folder>: one whole suite in its own ctest folder.
run() {
  local name=$1 build=$2 dir="$out/$1"
  mkdir -p "$dir"
  echo "subdirs(\"$build\")" >"$dir/CTestTestfile.cmake"
  local start=$SECONDS status=0
  ctest --test-dir "$dir" --output-on-failure --parallel "$test_jobs" --timeout 1200 \
    --output-junit "$dir/junit.xml" >"$dir/output.log" 2>&1 || status=$?
  echo "$((SECONDS - start)) $status" >"$dir/result"
}

echo "== $plain_runs plain and $asan_runs sanitized suites side by side, $load busy loops"
runs=()
for ((i = 1; i <= plain_runs; ++i)); do
  run "plain-$i" "$plain_build" &
  runs+=("$!")
done
for ((i = 1; i <= asan_runs; ++i)); do
  run "sanitized-$i" "$asan_build" &
  runs+=("$!")
done
for pid in "${runs[@]}"; do
  wait "$pid"
done
stop_load

echo "== results"
failed_runs=0
for dir in "$out"/*/; do
  name=$(basename "$dir")
  read -r seconds status <"$dir/result"
  summary=$(grep -E "tests passed, [0-9]+ tests failed" "$dir/output.log" || echo "no summary")
  reports=""
  if sanitizer_reports "$dir/output.log" >/dev/null; then
    reports=", sanitizer reports in output.log"
    status=1
  fi
  echo "$name: ${seconds}s, $summary$reports"
  [ "$status" -eq 0 ] || failed_runs=$((failed_runs + 1))
done

failures=$(cat "$out"/*/Testing/Temporary/LastTestsFailed.log 2>/dev/null | cut -d: -f2- || true)
if [ -n "$failures" ]; then
  echo "== tests that failed (runs)"
  sort <<<"$failures" | uniq -c | sort -rn
fi
if [ "$failed_runs" -gt 0 ]; then
  echo "FAILED: $failed_runs of $((plain_runs + asan_runs)) runs; their output is in $out"
  exit 1
fi
echo "== every test passed in every run"

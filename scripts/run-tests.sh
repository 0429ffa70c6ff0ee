#!/usr/bin/env bash
# Builds everything and runs every test: the suite in the plain build, then the same suite built
# with clang under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a
# bounded time (scripts/run-sanitized.sh). Widget tests use Qt's offscreen platform.
# QUORVANE_JOBS limits build and test parallelism (default: all cores); QUORVANE_SANITIZE=0 skips
# the sanitizer and fuzz stages for a quick local run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVANE_BUILD_DIR:-$top/build}
jobs=${QUORVANE_JOBS:-$(nproc)}
"$top/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600
if [ "${QUORVANE_SANITIZE:-1}" != 0 ]; then
  "$top/scripts/run-sanitized.sh"
fi

#!/usr/bin/env bash
# Configures and builds into ./build (or $QUORVANE_BUILD_DIR). Extra arguments go to cmake.
#   QUORVANE_TARGETS   the targets to build, separated by blanks (default: everything)
#   QUORVANE_JOBS      build parallelism (default: all cores)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVANE_BUILD_DIR:-$top/build}
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja "$@" >/dev/null
targets=()
for t in ${QUORVANE_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "${QUORVANE_JOBS:-$(nproc)}" "${targets[@]}"

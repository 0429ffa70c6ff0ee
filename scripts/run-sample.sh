#!/usr/bin/env bash
# Builds the program and the sample generator (not the tests), generates a fresh sample working
# folder in ./sample and starts the program there. Whatever was in ./sample is replaced. The local
# user folder lives inside the sample too, so nothing outside it is touched.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVANE_BUILD_DIR:-$top/build}
QUORVANE_TARGETS="quorvane quorvane-sample" "$top/scripts/build.sh"
sample=$top/sample
rm -rf "$sample"
export XDG_DATA_HOME=$sample/local
"$build/tools/quorvane-sample" "$sample/work"
cd "$sample/work"
exec "$build/src/app/quorvane"

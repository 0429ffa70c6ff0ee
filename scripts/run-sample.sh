#!/usr/bin/env bash
# Builds the program, generates a fresh sample working folder in ./sample and starts the program
# there. The local user folder lives inside the sample too, so nothing outside it is touched.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVANE_BUILD_DIR:-$top/build}
"$top/scripts/build.sh"
sample=$top/sample
rm -rf "$sample"
export XDG_DATA_HOME=$sample/local
"$build/tools/quorvane-sample" "$sample/work"
cd "$sample/work"
if [ -x "$build/src/app/quorvane" ]; then
  exec "$build/src/app/quorvane"
fi
echo "Sample working folder: $sample/work"
echo "Local user folder:     $XDG_DATA_HOME/quorvane/VKTUSER"

#!/usr/bin/env bash
# Builds and runs every test through CTest. Without a display, the drawing tests get a
# private Xvfb for the run; the whole-program tests always start their own.
# --sanitize builds into build-sanitize with AddressSanitizer and UBSan instead; any further
# arguments go to CTest (-LE storm leaves out the half-minute key storm).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ${1:-} == --sanitize ]]; then
    shift
    export BUILD_DIR=${BUILD_DIR:-build-sanitize}
    bash scripts/build.sh -DZELVANI_SANITIZE=ON
else
    bash scripts/build.sh
fi
build=${BUILD_DIR:-build}

xvfb_pid=
cleanup() { [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null; true; }
trap cleanup EXIT
source scripts/display.sh

ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"

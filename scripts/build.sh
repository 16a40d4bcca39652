#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $BUILD_DIR): every target, or only
# $BUILD_TARGET when it is set; extra arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}

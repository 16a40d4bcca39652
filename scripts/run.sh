#!/usr/bin/env bash
# Builds the program alone (not the tests or the benchmark) and runs it on the current display.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_TARGET=zelvani bash scripts/build.sh
exec "${BUILD_DIR:-build}/zelvani"

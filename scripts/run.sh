#!/usr/bin/env bash
# Builds the program and runs it on the current X display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec "${BUILD_DIR:-build}/zelvani"

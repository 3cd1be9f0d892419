#!/usr/bin/env bash
# Builds the program and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test-locales
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j"$(nproc)"

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test without a display.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing
build
cd "$BUILD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
bash "$ROOT/scripts/fuzz_ci.sh"
bash "$ROOT/scripts/tsan_ci.sh"

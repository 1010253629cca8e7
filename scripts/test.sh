#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test without a display.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing
build
cd "$BUILD"
# An empty test list (a build that made no test) is a failure, not a pass.
QT_QPA_PLATFORM=offscreen ctest --no-tests=error --output-on-failure -j "$(nproc)" --timeout 300
bash "$ROOT/scripts/fuzz_ci.sh"
bash "$ROOT/scripts/tsan_ci.sh"

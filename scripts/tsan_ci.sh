#!/usr/bin/env bash
# The tests that start the program threads (the whole program, the runner,
# the hand-over, the action dispatcher, the request poll and the contour
# hand-off), built with ThreadSanitizer in a build folder of their own and
# run under it. Any report fails the stage.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_TSAN="${TSAN_BUILD_DIR:-${BUILD_DIR:-$ROOT/build}-tsan}"
JOBS="${TSAN_JOBS:-$(nproc)}"

echo "=== ThreadSanitizer build ($BUILD_TSAN) ==="
cmake -S "$ROOT" -B "$BUILD_TSAN" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$BUILD_TSAN" -j "$JOBS" --target platform_tests tramora_tests digitizer_tests quelvo_stand_in

echo "=== ThreadSanitizer run ==="
cd "$BUILD_TSAN"
# die_after_fork=0: the whole-program and runner tests start the program in
# a child process. exitcode: a report makes the test fail.
export TSAN_OPTIONS="suppressions=$ROOT/scripts/tsan.supp die_after_fork=0 halt_on_error=1 exitcode=66 second_deadlock_stack=1"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS" --timeout 600 \
    -R '^(WholeProgram|Runner|ThreadsTest|AfterTheEnd|EndDeathTest|Failures|MenuGreying|Dispatcher|Poll|HandOff|Handoff)'

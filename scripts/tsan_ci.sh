#!/usr/bin/env bash
# The ThreadSanitizer stage of the tests: builds the tests that start the
# programs' threads (the runner and window-thread hand-over, Quelvo's whole
# program with commands picked from another thread during its start-up, its
# dispatcher and hand-off, Tramora's poll, hand-off and whole program) with
# ThreadSanitizer in a build folder of its own, and runs them. Fails on any
# report, from the test processes or from the programs and children they
# start (each process writes its reports to a file of its own).
#
# Debian's Qt is not built with the sanitizer, so its own locks are
# invisible to it; ignore_noninstrumented_modules keeps the sanitizer from
# reporting the copies and allocations Qt's threads make under those locks.
# Races in our own code stay visible, also when one side runs inside Qt's
# event loop: the stage first runs a program with such a race and fails if
# it goes unreported.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
TSAN_BUILD="$BUILD/tsan"
REPORTS="$TSAN_BUILD/reports"
TARGETS=(race_canary platform_tests digitizer_tests tramora_tests)

echo "== ThreadSanitizer build in $TSAN_BUILD"
started=$SECONDS
cmake -S "$ROOT" -B "$TSAN_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
build_quietly "$TSAN_BUILD" "${TARGETS[@]}"
echo "   built in $((SECONDS - started)) s"

export QT_QPA_PLATFORM=offscreen
tsan_options="ignore_noninstrumented_modules=1 die_after_fork=0 history_size=4"

echo "== ThreadSanitizer: the race it must see"
rm -rf "$REPORTS" && mkdir -p "$REPORTS/canary"
TSAN_OPTIONS="$tsan_options log_path=$REPORTS/canary/report" "$TSAN_BUILD/tests/race_canary" >/dev/null 2>&1 || true
if ! grep -qs "ThreadSanitizer: data race" "$REPORTS"/canary/report.*; then
    echo "ThreadSanitizer reported nothing for the known race: the stage would check nothing." >&2
    exit 1
fi
echo "   reported"

echo "== ThreadSanitizer: the threaded tests"
started=$SECONDS
mkdir -p "$REPORTS/tests"
export TSAN_OPTIONS="$tsan_options log_path=$REPORTS/tests/report"
status=0
for suite in platform digitizer tramora; do
    # The tests' own output only when one fails.
    log="$TSAN_BUILD/${suite}_tests.log"
    if ( cd "$TSAN_BUILD/tests" && "./${suite}_tests" ) >"$log" 2>&1; then
        echo "   ${suite}_tests: $(grep -E '^\[  PASSED' "$log")"
    else
        grep -E '^\[  (FAILED|PASSED)' "$log" || tail -n 40 "$log"
        echo "${suite}_tests failed; whole output in $log" >&2
        status=1
    fi
done
echo "   ran in $((SECONDS - started)) s"
if compgen -G "$REPORTS/tests/report.*" >/dev/null; then
    cat "$REPORTS"/tests/report.*
    echo "ThreadSanitizer reported the races above." >&2
    exit 1
fi
exit $status

#!/usr/bin/env bash
# The fuzz stage of the tests: builds the fuzz harness of the file readers
# with AddressSanitizer and UndefinedBehaviorSanitizer in a build folder of
# its own, and runs a batch of fixed seed. Fails on any crash, sanitizer
# report, hang, non-finite value written or file changed outside a save's
# own files, and when a reader accepts no case (its seeds are broken).
#   FUZZ_CASES   cases per reader (default 1000)
#   FUZZ_SEED    seed of the batch (default 1)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
FUZZ_BUILD="$BUILD/fuzz-asan"
SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

echo "== Fuzz batch: AddressSanitizer build (with UndefinedBehaviorSanitizer) in $FUZZ_BUILD"
started=$SECONDS
cmake -S "$ROOT" -B "$FUZZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_FUZZ=ON -DBUILD_TESTING=OFF \
      -DCMAKE_CXX_FLAGS="$SANITIZE" >/dev/null
build_quietly "$FUZZ_BUILD" fuzz_readers
echo "   built in $((SECONDS - started)) s"
started=$SECONDS
rm -rf "$FUZZ_BUILD/failures"
QT_QPA_PLATFORM=offscreen "$FUZZ_BUILD/fuzz/fuzz_readers" --seed "${FUZZ_SEED:-1}" --cases "${FUZZ_CASES:-1000}" \
    --jobs "$(nproc)" --keep "$FUZZ_BUILD/failures"
echo "   batch ran in $((SECONDS - started)) s"

#!/usr/bin/env bash
# Installs what is missing, builds, and starts a program from the ready
# program folder (build/program): Quelvo by default, or the one named first
# (`quelvo` or `tramora`); the other arguments go to the program. Without a
# display it runs inside a virtual one.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
PROGRAM=Quelvo
case "${1:-}" in
    quelvo) PROGRAM=Quelvo; shift ;;
    tramora) PROGRAM=Tramora; shift ;;
esac
install_missing
build
cd "$BUILD/program"
if [ -n "${DISPLAY:-}" ]; then
    exec "./$PROGRAM" "$@"
else
    echo "No DISPLAY: starting $PROGRAM inside a virtual X display."
    exec xvfb-run -a "./$PROGRAM" "$@"
fi

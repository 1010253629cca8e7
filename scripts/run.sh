#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quelvo from the ready program
# folder (build/program). Without a display it runs inside a virtual one.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing
build
cd "$BUILD/program"
if [ -n "${DISPLAY:-}" ]; then
    exec ./Quelvo "$@"
else
    echo "No DISPLAY: starting Quelvo inside a virtual X display."
    exec xvfb-run -a ./Quelvo "$@"
fi

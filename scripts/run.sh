#!/usr/bin/env bash
# Installs what is missing, builds the ready program folder (build/program:
# both programs, their pictures, help documents and samples; not the tests)
# and starts a program from it: Quelvo by default, or the one named first
# (`quelvo` or `tramora`); the other arguments go to the program. Without a
# display it runs inside a virtual one.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
PROGRAM=Quelvo
case "${1:-}" in
    quelvo) PROGRAM=Quelvo; shift ;;
    tramora) PROGRAM=Tramora; shift ;;
esac

# Whether the X display named in DISPLAY ([host]:number[.screen]) accepts
# connections: a local one has its socket in /tmp/.X11-unix, another one
# listens on TCP port 6000 + number.
display_reachable() {
    local spec=$1 host number
    host=${spec%%:*}
    number=${spec#*:}
    number=${number%%.*}
    [[ $spec == *:* && $number =~ ^[0-9]+$ ]] || return 1
    host=${host%/unix}
    if [ -z "$host" ] || [ "$host" = unix ]; then
        [ -S "/tmp/.X11-unix/X$number" ]
    else
        timeout 3 bash -c "exec 3<>/dev/tcp/$host/$((6000 + number))" 2>/dev/null
    fi
}

no_display() {
    echo "$PROGRAM cannot start: $1" >&2
    echo "Start it from a desktop session (DISPLAY=:0 or the display you use), or unset DISPLAY" >&2
    echo "to run it inside a virtual X display, which needs xvfb-run (apt-get install xvfb xauth)." >&2
    exit 1
}

install_missing
build program
cd "$BUILD/program"
if [ -n "${DISPLAY:-}" ]; then
    display_reachable "$DISPLAY" || no_display "the X display \"$DISPLAY\" cannot be reached."
    command=("./$PROGRAM" "$@")
else
    command -v xvfb-run >/dev/null || no_display "there is no DISPLAY and xvfb-run is not installed."
    echo "No DISPLAY: starting $PROGRAM inside a virtual X display."
    command=(xvfb-run -a "./$PROGRAM" "$@")
fi

# Qt's own words when the display refuses the connection (a display that
# wants an authorization the user lacks) speak of reinstalling: its output
# is kept and followed by what to do.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"${command[@]}" 2> >(tee "$log" >&2) || status=$?
wait
if [ $status -ne 0 ] && grep -qE "could not connect to display|no Qt platform plugin could be initialized" "$log"; then
    no_display "the X display \"${DISPLAY:-of xvfb-run}\" refused the connection."
fi
exit $status

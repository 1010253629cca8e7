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
        timeout 3 bash -c 'exec 3<>"/dev/tcp/$1/$2"' _ "$host" "$((6000 + number))" 2>/dev/null
    fi
}

# Ends with what went wrong ($1) and what to do ($2).
no_display() {
    printf '%s cannot start: %s\n%s\n' "$PROGRAM" "$1" "$2" >&2
    exit 1
}
VIRTUAL="or unset DISPLAY to run it inside a virtual X display (xvfb-run)."

install_missing
build program
cd "$BUILD/program"
if [ -n "${DISPLAY:-}" ]; then
    display_reachable "$DISPLAY" ||
        no_display "the X display \"$DISPLAY\" cannot be reached." \
                   "Set DISPLAY to a running X display (in a desktop session, usually :0), $VIRTUAL"
    command=("./$PROGRAM" "$@")
else
    command -v xvfb-run >/dev/null ||
        no_display "there is no DISPLAY, and xvfb-run, which would give it a virtual one, is missing." \
                   "Start it from a desktop session, or install xvfb-run as root: apt-get install xvfb xauth"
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
    [ -n "${DISPLAY:-}" ] ||
        no_display "the virtual X display of xvfb-run could not be used." "See xvfb-run's messages above."
    no_display "the X display \"$DISPLAY\" refused the connection." \
               "Run it as the user the display belongs to (or with that user's XAUTHORITY), $VIRTUAL"
fi
exit $status

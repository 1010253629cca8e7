#!/usr/bin/env bash
# Times what a user of Tramora waits for when opening a 500 x 500 all-points
# file, in a real window: a virtual X display of 1600 x 1200 (Xvfb) with a
# window manager (openbox), keys sent by xdotool, from a scratch copy of the
# program folder. Not run by the tests.
#
#   bash scripts/measure_open.sh [runs] [program folder] [data file]
#
# runs            how many times to open the file (default 3)
# program folder  default build/program
# data file       an all-points file; by default one of 500 x 500 nodes in
#                 free format (14 MB) is made
#
# Each run (after the first, which begins with Actions, "Clean the screen")
# chooses File, Open, "<= Activate", "All the points of the grid",
# OK, types the file's name in the open dialog and presses Return, answers
# OK and "Calculate the coordinates" as soon as their dialogs have the focus,
# and "No" to the precision question. It prints, in seconds:
#   read     Return in the open dialog -> the interior dialog has the focus
#   initial  its OK -> the "Initial Grid" dialog has the focus (the first
#            picture of the grid)
#   block    "Calculate the coordinates" -> the precision question has the
#            focus (32 sweeps and their 13 pictures)
#   total    read + initial + block: the wait from Return in the open dialog
#            to the question, without the time the dialogs wait for answers
#   files    "No" -> the four coordinate files are in place
# and the medians of the runs, with the load (/proc/loadavg) before and after.
# Each time includes a few milliseconds of polling by xdotool.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS=${1:-3}
SOURCE=$(cd "${2:-$ROOT/build/program}" && pwd)
DATA=${3:-}
TIMEOUT=120  # seconds any one step may take

for tool in Xvfb openbox xdotool awk; do
    command -v "$tool" >/dev/null || { echo "measure_open.sh needs $tool (apt-get install xvfb openbox xdotool)" >&2; exit 1; }
done
[ -x "$SOURCE/Tramora" ] || { echo "No Tramora in $SOURCE: build the program folder first" >&2; exit 1; }

WORK=$(mktemp -d)
pids=()
cleanup() {
    local p
    for ((k = ${#pids[@]} - 1; k >= 0; k--)); do
        p=${pids[k]}
        kill "$p" 2>/dev/null && wait "$p" 2>/dev/null || true
    done
    rm -rf "$WORK"
}
trap cleanup EXIT

# A scratch program folder in English, with the data file alone in Grid.
cp -r "$SOURCE" "$WORK/program"
FOLDER="$WORK/program"
rm -f "$FOLDER"/*_warning "$FOLDER"/Grid/*
echo " 2" >"$FOLDER/idioma"
if [ -n "$DATA" ]; then
    cp "$DATA" "$FOLDER/Grid/big_grid.txt"
else
    awk 'BEGIN { n = 500; print "  500  500  <- number of eta lines and number of qsi lines"
        for (i = 1; i <= n; i++) for (j = 1; j <= n; j++) {
            r = 1 + (i - 1) / (n - 1); t = 1.5 * (j - 1) / (n - 1)
            printf "   %25.17E   %25.17E\n", r * cos(t), r * sin(t) } }' >"$FOLDER/Grid/big_grid.txt"
fi

# The display (Xvfb picks a free number), the window manager, the program.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || { echo "Xvfb did not start: $(cat "$WORK/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"
unset QT_QPA_PLATFORM
openbox >"$WORK/openbox.log" 2>&1 &
pids+=($!)

now() { echo "$EPOCHREALTIME"; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
active() { xdotool getactivewindow 2>/dev/null || true; }

# Waits until the window that has the focus is named $1 and is not window
# $2 (a dialog of the same name shown before); prints its id.
wait_for() {
    local name=$1 not=${2:-} id deadline=$((SECONDS + TIMEOUT))
    while ((SECONDS < deadline)); do
        id=$(active)
        if [ -n "$id" ] && [ "$id" != "$not" ] && [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$name" ]; then
            echo "$id"
            return 0
        fi
    done
    echo "measure_open.sh: no window \"$name\" had the focus within $TIMEOUT s" >&2
    kill -0 "$TRAMORA" 2>/dev/null || { echo "Tramora ended:" >&2; cat "$WORK/tramora.log" >&2; }
    return 1
}

visible_windows() { xdotool search --onlyvisible --pid "$TRAMORA" 2>/dev/null | wc -l; }

cd "$FOLDER"
./Tramora >"$WORK/tramora.log" 2>&1 &
TRAMORA=$!
pids+=($TRAMORA)
# The frame gets the focus from the window manager; one that was not yet
# running when the frame was shown is asked to give it.
for _ in $(seq 100); do
    frame=$(xdotool search --onlyvisible --pid "$TRAMORA" --name '^Tramora$' 2>/dev/null | head -n1 || true)
    [ -n "$frame" ] && xdotool windowactivate "$frame" 2>/dev/null && break
    kill -0 "$TRAMORA" 2>/dev/null || break
    sleep 0.1
done
wait_for Tramora >/dev/null
sleep 1  # the welcome screen

files_written_since() {
    local f
    [ ! -e Tramora_saving ] || return 1
    for f in grid.txt grid_qsi_eta.txt node.txt node_qsi_eta.txt; do
        [ -e "$f" ] && [ ! -e "$f.tmp" ] || return 1
        [ -n "$(find "$f" -newer "$WORK/mark" 2>/dev/null)" ] || return 1
    done
}

echo "load before: $(cat /proc/loadavg)"
printf '%-4s %8s %8s %8s %8s %8s\n' run read initial block total files
results=()
for run in $(seq "$RUNS"); do
    if ((run > 1)); then
        # Actions, "Clean the screen": File, Open is offered again.
        xdotool key alt+a
        sleep 0.3
        xdotool key s
        sleep 1
    fi
    xdotool key alt+f
    sleep 0.3
    xdotool key o
    kind=$(wait_for Information)
    sleep 0.3
    xdotool key alt+a
    kind=$(wait_for Information "$kind")
    sleep 0.3
    xdotool key alt+g
    sleep 0.3
    xdotool key Return
    open=$(wait_for "Open Data with All the Points")
    sleep 0.5  # the dialog lists the folder
    before=$(visible_windows)
    xdotool type --delay 5 big_grid.txt
    sleep 0.5
    # The name's completion list, if it shows, takes the first Escape.
    if (($(visible_windows) > before)); then xdotool key Escape; sleep 0.3; fi
    [ "$(active)" = "$open" ] || { echo "measure_open.sh: the open dialog lost the focus" >&2; exit 1; }

    t0=$(now)
    xdotool key Return
    wait_for Information "$kind" >/dev/null
    t1=$(now)
    xdotool key Return
    wait_for "Initial Grid" >/dev/null
    t2=$(now)
    xdotool key Return
    wait_for Question >/dev/null
    t3=$(now)
    sleep 0.2
    touch "$WORK/mark"
    t4=$(now)
    xdotool key alt+n
    deadline=$((SECONDS + TIMEOUT))
    until files_written_since; do
        ((SECONDS < deadline)) || { echo "measure_open.sh: the coordinate files were not written" >&2; exit 1; }
    done
    t5=$(now)
    read_s=$(seconds "$t0" "$t1") initial_s=$(seconds "$t1" "$t2") block_s=$(seconds "$t2" "$t3")
    total_s=$(awk -v a="$read_s" -v b="$initial_s" -v c="$block_s" 'BEGIN { printf "%.3f", a + b + c }')
    files_s=$(seconds "$t4" "$t5")
    printf '%-4s %8s %8s %8s %8s %8s\n' "$run" "$read_s" "$initial_s" "$block_s" "$total_s" "$files_s"
    results+=("$read_s $initial_s $block_s $total_s $files_s")
    wait_for Tramora >/dev/null
    sleep 1
done
printf '%s\n' "${results[@]}" | awk '
    { for (c = 1; c <= 5; c++) v[c, NR] = $c }
    END {
        printf "%-6s", "median"
        for (c = 1; c <= 5; c++) {
            n = 0; for (r = 1; r <= NR; r++) a[++n] = v[c, r]
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
            m = n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
            printf " %8.3f", m
        }
        printf "\n"
    }'
echo "load after:  $(cat /proc/loadavg)"

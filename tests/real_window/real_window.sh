#!/usr/bin/env bash
# Drives the built program under a private Xvfb as a user does, with xdotool: functions typed
# into the function box, menu commands through their keys, the picture copied to the clipboard
# and compared pixel by pixel with what the drawing code makes of the same functions; then a
# background colour chosen, the program left through the exit window, and started again in the
# same directory to see that the settings file brought the colour and the position back.
#
#   real_window.sh PLOTARIS EXPECTED_PICTURE
#
# Exits 77 (skipped) only when Xvfb, xdotool or xclip is missing.
set -uo pipefail

PROGRAM=${1:?usage: real_window.sh PLOTARIS EXPECTED_PICTURE}
EXPECTED=${2:?usage: real_window.sh PLOTARIS EXPECTED_PICTURE}

for tool in Xvfb xdotool xclip; do
    if ! command -v "$tool" >/dev/null; then
        echo "real_window: $tool is not installed (scripts/setup.sh installs it); skipped"
        exit 77
    fi
done

# The program starts in a directory of its own.
PROGRAM=$(realpath -e "$PROGRAM") || exit 1
EXPECTED=$(realpath -e "$EXPECTED") || exit 1

WORK=$(mktemp -d "${TMPDIR:-/tmp}/plotaris-realwin.XXXXXX") || exit 1
XVFB_PID=
PROGRAM_PID=
WATCHDOG_PID=

stop() {
    local pid=$1
    [[ -n $pid ]] || return 0
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 30); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

cleanup() {
    local status=$?
    stop "$PROGRAM_PID"
    stop "$XVFB_PID"
    stop "$WATCHDOG_PID"
    if ((status == 0)); then
        rm -rf "$WORK"
    else
        echo "real_window: files kept in $WORK"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() {
    echo "real_window: FAILED: $*" >&2
    if [[ -s $WORK/plotaris.log ]]; then
        echo "--- program output:" >&2
        tail -n 30 "$WORK/plotaris.log" >&2
    fi
    exit 1
}

step() { echo "real_window: $*"; }

# Polls a command every 0.1 s until it succeeds; false after the given seconds.
poll() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

program_running() { [[ -n $PROGRAM_PID ]] && kill -0 "$PROGRAM_PID" 2>/dev/null; }
program_ended() { ! program_running; }

# Visible windows of the running program whose title matches.
windows_named() {
    xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name "$1" 2>/dev/null
}

wait_for_window() {
    local title=$1 found
    for _ in $(seq 100); do
        program_running || fail "the program ended while waiting for window \"$title\""
        found=$(windows_named "$title" | head -n 1)
        if [[ -n $found ]]; then
            echo "$found"
            return 0
        fi
        sleep 0.1
    done
    fail "no window \"$title\" within 10 s"
}

focus() {
    timeout 5 xdotool windowfocus --sync "$1" || fail "could not give window $1 the focus"
}

# Replaces the function box's text and presses Enter.
plot() {
    xdotool key ctrl+a || fail "xdotool key"
    xdotool type -- "$1" || fail "xdotool type"
    xdotool key Return || fail "xdotool key"
}

clipboard_matches() {
    timeout 2 xclip -selection clipboard -t image/png -o >"$WORK/clipboard.png" 2>/dev/null &&
        "$EXPECTED" clipboard "$WORK/clipboard.png" "$@" >"$WORK/compare.log" 2>&1
}

# "Įr&ašyti į atmintį", then the clipboard's PNG against the expected picture.
copy_and_compare() {
    local background=$1
    shift
    : >"$WORK/compare.log"
    xdotool key alt+k a || fail "xdotool key"
    if ! poll 5 clipboard_matches "$background" "$@"; then
        cat "$WORK/compare.log" >&2
        fail "the clipboard picture is not the picture of: $* (background $background)"
    fi
    step "clipboard picture matches: $(tail -n 1 "$WORK/compare.log")"
}

start_program() {
    (cd "$WORK/start" && exec env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$PROGRAM") \
        >>"$WORK/plotaris.log" 2>&1 &
    PROGRAM_PID=$!
    MAIN=$(wait_for_window '^Plotaris$') || exit 1
    focus "$MAIN"
}

exit_window_focused() {
    local focused
    focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
    [[ $focused != "$MAIN" ]] && windows_named '^Plotaris$' | grep -qx "$focused"
}

# "B&aigti", then "Ne" in the exit window; the program must end by itself, successfully.
leave_through_exit_window() {
    xdotool key alt+a || fail "xdotool key"
    poll 5 exit_window_focused || fail "the exit window did not appear with the focus"
    xdotool key Tab space || fail "xdotool key"
    poll 10 program_ended || fail "the program did not end after \"Ne\""
    local status=0
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=
    ((status == 0)) || fail "the program ended with status $status"
}

window_position() {
    xdotool getwindowgeometry --shell "$1" |
        awk -F= '$1 == "X" { x = $2 } $1 == "Y" { y = $2 } END { print x "," y }'
}

window_matches() {
    "$EXPECTED" window "$MAIN" "$@" >"$WORK/compare.log" 2>&1
}

begin=$SECONDS
mkdir -p "$WORK/start" "$WORK/runtime"
chmod 700 "$WORK/runtime"
export XDG_RUNTIME_DIR=$WORK/runtime

# Xvfb takes a free display number itself and writes it once it accepts clients, so parallel
# runs never clash.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
# Should this shell be killed past its traps, the server still goes, and the program with it.
(while kill -0 $$ 2>/dev/null; do sleep 0.5; done; kill "$XVFB_PID") >/dev/null 2>&1 </dev/null &
WATCHDOG_PID=$!
xvfb_ready() {
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb ended: $(tail -n 5 "$WORK/xvfb.log")"
    [[ $(wc -l <"$WORK/display") -ge 1 ]]
}
poll 10 xvfb_ready || fail "Xvfb did not start within 10 s"
DISPLAY=":$(head -n 1 "$WORK/display")"
export DISPLAY
step "Xvfb on $DISPLAY"

start_program
step "main window $MAIN at $(window_position "$MAIN")"

TEAL=0x808000
FIRST=("sin(x)" "x^2" "SQRT(X)")
for text in "${FIRST[@]}"; do plot "$text"; done
copy_and_compare "$TEAL" "${FIRST[@]}"

colour_window_gone() { [[ -z $(windows_named '^Spalv.* parinkimas$') ]]; }

# Cell 1 of the grid, maroon (128, 0, 0): the first pen colour after black is maroon too, so the
# plots after it show whether the pen skips the window's colour.
MAROON=0x000080
xdotool key alt+k f || fail "xdotool key"
CW=$(wait_for_window '^Spalv.* parinkimas$') || exit 1
xdotool mousemove --window "$CW" 77 21 click 1 || fail "xdotool click"
xdotool mousemove --window "$CW" 237 20 click 1 || fail "xdotool click"
poll 5 colour_window_gone ||
    fail "the colour window stayed open after \"Patvirtinti\""
focus "$MAIN"

xdotool key alt+n || fail "xdotool key"
SECOND=("2*cos(x)^2" "ln(x)")
for text in "${SECOND[@]}"; do plot "$text"; done
copy_and_compare "$MAROON" "${SECOND[@]}"

timeout 5 xdotool windowmove --sync "$MAIN" 137 91 || fail "could not move the main window"
[[ $(window_position "$MAIN") == 137,91 ]] ||
    fail "the main window did not move to 137,91 (it is at $(window_position "$MAIN"))"
leave_through_exit_window
step "program ended through the exit window"

settings=$WORK/start/plotaris.cfg
[[ -f $settings ]] || fail "no plotaris.cfg in the start directory"
size=$(stat -c %s "$settings")
((size == 32)) || fail "plotaris.cfg has $size bytes, not 32"
cmp -s -n 18 <(printf '\021Plotaris:Cfg File') "$settings" ||
    fail "plotaris.cfg does not begin with its marker: $(head -c 18 "$settings" | od -An -c)"
read -r -a bytes <<<"$(od -An -v -tu1 "$settings" | tr -s ' \n' '  ')"
main_left=$((bytes[18] | bytes[19] << 8))
main_top=$((bytes[20] | bytes[21] << 8))
colour=$(printf '0x%02x%02x%02x' "${bytes[30]}" "${bytes[29]}" "${bytes[28]}")
((main_left == 137 && main_top == 91)) ||
    fail "plotaris.cfg holds the position $main_left,$main_top, not 137,91"
[[ $colour == "$MAROON" && ${bytes[31]} == 0 ]] ||
    fail "plotaris.cfg holds the colour $colour (byte 31: ${bytes[31]}), not $MAROON"
step "plotaris.cfg: position $main_left,$main_top, colour $colour"

start_program
position=$(window_position "$MAIN")
[[ $position == 137,91 ]] || fail "the main window opened at $position, not at 137,91"
# What the user sees: the graph on the stored colour, which the pen skipped.
plot "sin(x)"
if ! poll 5 window_matches "$MAROON" "sin(x)"; then
    cat "$WORK/compare.log" >&2
    fail "the restarted window does not show «sin(x)» on the stored colour $MAROON"
fi
step "restarted at $position; window shows the stored colour: $(tail -n 1 "$WORK/compare.log")"
leave_through_exit_window

step "passed in $((SECONDS - begin)) s"

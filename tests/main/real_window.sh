#!/usr/bin/env bash
# Drives the built program under a private Xvfb as a user does, with xdotool: functions typed
# into the function box, menu commands through their keys, the picture copied to the clipboard
# and compared pixel by pixel with what the drawing code makes of the same functions; then a
# background colour chosen, the program left through the exit window, and started again in the
# same directory to see that the settings file brought the colour and the position back. The
# message and zoom windows are answered with keys alone, and F10 walks the menu bar. After a file
# dialog, a message box and the exit window's «Atsisakyti» the keys must be back where they were.
# What a screen reader would read is read over the accessibility bus (AT-SPI), which the test
# starts itself on a session bus of its own: the main, value, zoom and message windows after a
# plot, a computed value and an error.
#
# With a window manager named (openbox), it runs on the same private server and the run also
# checks what the window manager was told, through the standard window properties (ICCCM, EWMH):
# the answering windows belong to the main window, stay above it when it is clicked, offer no
# maximise and do not stay minimised, the waiting main window does not close, and the stored
# position is the frame's, unchanged over two restarts.
#
#   real_window.sh PLOTARIS EXPECTED_PICTURE [WINDOW-MANAGER]
#
# With REAL_WINDOW_SHOTS naming a folder (and PLOTARIS_GRAB the window grabber), pictures of the
# windows are kept there.
#
# Exits 77 (skipped) only when Xvfb, xdotool, xclip, xprop, the window manager or the
# accessibility bus (dbus-daemon, at-spi2-core, python3-pyatspi) is missing.
set -uo pipefail

PROGRAM=${1:?usage: real_window.sh PLOTARIS EXPECTED_PICTURE [WINDOW-MANAGER]}
EXPECTED=${2:?usage: real_window.sh PLOTARIS EXPECTED_PICTURE [WINDOW-MANAGER]}
WM=${3:-}

ATSPI_LAUNCHER=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb xdotool xclip xprop xwininfo dbus-daemon "$ATSPI_LAUNCHER" ${WM:+wmctrl "$WM"}; do
    if ! command -v "$tool" >/dev/null; then
        echo "real_window: $tool is not installed (scripts/setup.sh installs it); skipped"
        exit 77
    fi
done
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "real_window: python3-pyatspi is not installed (scripts/setup.sh installs it); skipped"
    exit 77
fi
READER=$(dirname "$(realpath -e "${BASH_SOURCE[0]}")")/read_accessibility.py

# The program starts in a directory of its own.
PROGRAM=$(realpath -e "$PROGRAM") || exit 1
EXPECTED=$(realpath -e "$EXPECTED") || exit 1

WORK=$(mktemp -d "${TMPDIR:-/tmp}/plotaris-realwin.XXXXXX") || exit 1
XVFB_PID=
WM_PID=
BUS_PID=
LAUNCHER_PID=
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

# The accessibility bus launcher starts a bus and a registry of its own.
stop_with_children() {
    local pid=$1 children
    [[ -n $pid ]] || return 0
    children=$(pgrep -P "$pid" 2>/dev/null)
    stop "$pid"
    for child in $children; do stop "$child"; done
}

cleanup() {
    local status=$?
    stop "$PROGRAM_PID"
    stop_with_children "$LAUNCHER_PID"
    stop "$BUS_PID"
    stop "$WM_PID"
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

step() { echo "real_window${WM:+ under $WM}: $*"; }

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

# The last window id (hexadecimal) in a property's text, as a decimal number like xdotool's.
last_window_id() {
    local id
    id=$(grep -o '0x[0-9a-fA-F]*' <<<"$1" | tail -n 1)
    [[ -n $id ]] && printf '%d\n' "$id"
}

# The window that takes the keys: the one the window manager made active, or, with none, the
# X server's input focus.
active_window() {
    if [[ -n $WM ]]; then
        last_window_id "$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null)"
    else
        xdotool getwindowfocus 2>/dev/null
    fi
}
is_active() { [[ $(active_window) == "$1" ]]; }
expect_active() {
    poll 5 is_active "$1" || fail "$2 is not the active window (active: $(active_window) $(xdotool getwindowname "$(active_window)" 2>&1))"
}

# The program's windows of a title other than the main window's.
other_window() {
    local title=$1 found
    for _ in $(seq 50); do
        found=$(windows_named "$title" | grep -vx "$MAIN" | head -n 1)
        if [[ -n $found ]]; then
            echo "$found"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
expect_gone() { poll 5 gone "$1" || fail "$2 is still shown"; }

start_program() {
    # Qt 6.4 speaks to the accessibility bus only when a screen reader runs or it is told to.
    (cd "$WORK/start" && exec env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$PROGRAM") \
        >>"$WORK/plotaris.log" 2>&1 &
    PROGRAM_PID=$!
    MAIN=$(wait_for_window '^Plotaris$') || exit 1
    # The program activates its window itself; nobody clicks it.
    expect_active "$MAIN" "the main window after start"
}

exit_window_focused() {
    local focused
    focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
    [[ $focused != "$MAIN" ]] && windows_named '^Plotaris$' | grep -qx "$focused"
}

# "B&aigti", then "Ne" in the exit window; the program must end by itself, successfully. The
# exit window comes back with the button that had the focus: the key that reaches "Ne" from it
# is given (Tab from "Taip").
leave_through_exit_window() {
    xdotool key alt+a || fail "xdotool key"
    poll 5 exit_window_focused || fail "the exit window did not appear with the focus"
    xdotool key "${1:-Tab}" space || fail "xdotool key"
    poll 10 program_ended || fail "the program did not end after \"Ne\""
    local status=0
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=
    ((status == 0)) || fail "the program ended with status $status"
}

# The outer top-left corner: the client's place less the frame the window manager put round it.
window_position() {
    local extents left=0 top=0
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p')
    if [[ -n $extents ]]; then
        IFS=', ' read -r left _ top _ <<<"$extents"
    fi
    xwininfo -id "$1" | awk -v l="$left" -v t="$top" '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        END { print x - l "," y - t }'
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

# A session bus of the test's own, and the accessibility bus on it.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$WORK/bus" \
    >"$WORK/bus.log" 2>&1 &
BUS_PID=$!
bus_ready() { [[ -s $WORK/bus ]]; }
poll 10 bus_ready || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
export DBUS_SESSION_BUS_ADDRESS
"$ATSPI_LAUNCHER" --launch-immediately >"$WORK/atspi.log" 2>&1 &
LAUNCHER_PID=$!
atspi_ready() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1
}
poll 10 atspi_ready || fail "the accessibility bus did not start: $(tail -n 5 "$WORK/atspi.log")"
step "accessibility bus runs"

if [[ -n $WM ]]; then
    "$WM" >"$WORK/wm.log" 2>&1 &
    WM_PID=$!
    wm_ready() {
        kill -0 "$WM_PID" 2>/dev/null || fail "$WM ended: $(tail -n 5 "$WORK/wm.log")"
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    }
    poll 10 wm_ready || fail "$WM did not start within 10 s"
    step "$WM runs"
fi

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
expect_active "$MAIN" "the main window after the colour window"

xdotool key alt+n || fail "xdotool key"
SECOND=("2*cos(x)^2" "ln(x)")
for text in "${SECOND[@]}"; do plot "$text"; done
copy_and_compare "$MAROON" "${SECOND[@]}"

timeout 5 xdotool windowmove --sync "$MAIN" 137 91 || fail "could not move the main window"
sleep 0.3
# Where a window manager put the frame for that move; without one the window is at 137,91.
PLACE=$(window_position "$MAIN")
[[ -n $WM || $PLACE == 137,91 ]] ||
    fail "the main window did not move to 137,91 (it is at $PLACE)"
step "main window moved to $PLACE"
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
[[ $main_left,$main_top == "$PLACE" ]] ||
    fail "plotaris.cfg holds the position $main_left,$main_top, not $PLACE"
[[ $colour == "$MAROON" && ${bytes[31]} == 0 ]] ||
    fail "plotaris.cfg holds the colour $colour (byte 31: ${bytes[31]}), not $MAROON"
step "plotaris.cfg: position $main_left,$main_top, colour $colour"

start_program
position=$(window_position "$MAIN")
[[ $position == "$PLACE" ]] || fail "the main window opened at $position, not at $PLACE"
# What the user sees: the graph on the stored colour, which the pen skipped.
plot "sin(x)"
if ! poll 5 window_matches "$MAROON" "sin(x)"; then
    cat "$WORK/compare.log" >&2
    fail "the restarted window does not show «sin(x)» on the stored colour $MAROON"
fi
step "restarted at $position; window shows the stored colour: $(tail -n 1 "$WORK/compare.log")"
leave_through_exit_window

# A second restart: the position does not creep.
start_program
position=$(window_position "$MAIN")
[[ $position == "$PLACE" ]] ||
    fail "after a second restart the main window opened at $position, not at $PLACE"
step "second restart at $position"

# Whether the first window is above the second in the window manager's stacking order.
window_on_top_of() {
    local id n=0 high=0 low=0
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-fA-F]*'); do
        n=$((n + 1))
        (($(printf '%d' "$id") == $1)) && high=$n
        (($(printf '%d' "$id") == $2)) && low=$n
    done
    ((high > 0 && low > 0 && high > low))
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }

# What the window manager is told about an answering window, and what it does with it.
check_owned() {
    local win=$1 name=$2 owner actions
    owner=$(last_window_id "$(xprop -id "$win" WM_TRANSIENT_FOR)")
    [[ $owner == "$MAIN" ]] || fail "$name is transient for ${owner:-nothing}, not the main window"
    actions=$(xprop -id "$win" _NET_WM_ALLOWED_ACTIONS)
    [[ $actions != *MAXIMIZE* ]] || fail "$name can be maximised: $actions"
    # openbox offers minimising to every window whatever it is told; the window comes back.
    xdotool windowminimize "$win" || fail "xdotool windowminimize"
    sleep 0.5
    poll 5 viewable "$win" || fail "$name stayed minimised"
    # A click on the waiting main window leaves the answering window above it, with the keys.
    xdotool mousemove --window "$MAIN" 300 200 click 1 || fail "xdotool click"
    sleep 0.3
    window_on_top_of "$win" "$MAIN" || fail "a click on the main window put it above $name"
    expect_active "$win" "$name after a click on the waiting main window"
    # Nor does the waiting main window close.
    wmctrl -i -c "$MAIN" || fail "wmctrl -c"
    sleep 0.5
    program_running && viewable "$MAIN" || fail "the main window closed while $name waited"
    step "$name: transient for the main window, stays above it, no maximise, not minimised"
}

# Shown by a key, answered by Return, with no click anywhere.
answer_by_keys() {
    local name=$1 title=$2 win
    win=$(other_window "$title") || fail "$name did not appear"
    expect_active "$win" "$name when shown"
    if [[ -n $WM ]]; then check_owned "$win" "$name"; fi
    xdotool key Return || fail "xdotool key"
    expect_gone "$win" "$name after Return"
    expect_active "$MAIN" "the main window after $name"
    step "$name answered by Return; the main window is active again"
}

xdotool key ctrl+a BackSpace Return || fail "xdotool key"
answer_by_keys db2 '^Plotaris$'
xdotool key ctrl+a || fail "xdotool key"
xdotool type -- "sin(" || fail "xdotool type"
xdotool key Return || fail "xdotool key"
answer_by_keys DialogBox '^Plotaris$'

# F10, two steps right to "Pagalba", which stays shut until Down opens it at its first item;
# Enter takes that.
xdotool key F10 Right Right Down Return || fail "xdotool key"
HELP=$(other_window '^Pagalba$') || fail "F10, Right, Right, Down, Enter did not open the help"
expect_active "$HELP" "the syntax help"
step "F10 walked the menu bar to the syntax help"
focus "$MAIN"
# Escape leaves the menu bar; the keys reach the function box again.
xdotool key F10 Escape Escape || fail "xdotool key"
plot "x"
copy_and_compare "$MAROON" "x"

xdotool key alt+k d || fail "xdotool key"
ZW=$(other_window '^Didinimas$') || fail "the zoom window did not appear"
expect_active "$ZW" "the zoom window when shown"
xdotool key ctrl+a || fail "xdotool key"
xdotool type -- "300" || fail "xdotool type"
xdotool key Return || fail "xdotool key"
expect_gone "$ZW" "the zoom window after «300» Return"
expect_active "$MAIN" "the main window after the zoom window"
step "zoom window answered by keys"

# --- What a screen reader hears, and the keys after every dialog --------------------------------

HEARD_LOG=$WORK/heard-all.txt
# What a screen reader finds now: one line a control, "role | name | description | text".
read_screen() {
    timeout 20 /usr/bin/python3 "$READER" Plotaris 10 >"$WORK/heard.txt" 2>&1
}
heard_all() {
    read_screen || return 1
    local line
    for line in "$@"; do grep -qF -- "$line" "$WORK/heard.txt" || return 1; done
}
# Waits until a screen reader finds every line given (each a part of one control's line).
expect_heard() {
    local what=$1 line
    shift
    if ! poll 5 heard_all "$@"; then
        cat "$WORK/heard.txt" >&2
        for line in "$@"; do
            grep -qF -- "$line" "$WORK/heard.txt" || fail "over AT-SPI, $what: no «$line»"
        done
        fail "over AT-SPI, $what: not read"
    fi
    { echo "== $what${WM:+ (under $WM)}"; cat "$WORK/heard.txt"; } >>"$HEARD_LOG"
    step "over AT-SPI, $what: read"
}
# A picture of a window, for a person to look at, when asked for.
keep_picture() {
    [[ -n ${REAL_WINDOW_SHOTS:-} && -x ${PLOTARIS_GRAB:-} ]] || return 0
    mkdir -p "$REAL_WINDOW_SHOTS"
    "$PLOTARIS_GRAB" "$1" "$REAL_WINDOW_SHOTS/$2${WM:+-$WM}.png" || true
}
# Under a window manager: the dialog belongs to the window that asked, and comes back when
# minimised.
check_dialog_owner() {
    local win=$1 owner_win=$2 name=$3 owner
    [[ -n $WM ]] || return 0
    owner=$(last_window_id "$(xprop -id "$win" WM_TRANSIENT_FOR)")
    [[ $owner == "$owner_win" ]] ||
        fail "$name is transient for ${owner:-nothing}, not for the window that asked ($owner_win)"
    xdotool windowminimize "$win" || fail "xdotool windowminimize"
    sleep 0.5
    poll 5 viewable "$win" || fail "$name stayed minimised"
    expect_active "$win" "$name after an attempt to minimise it"
    # Sent to another desktop, it takes the window that waits along, and comes back with it.
    local desktop
    for desktop in 1 0; do
        wmctrl -i -r "$win" -t "$desktop" || fail "wmctrl -t"
        sleep 0.3
        on_desktop() { [[ $(xprop -id "$1" _NET_WM_DESKTOP | sed -n 's/.* = //p') == "$2" ]]; }
        poll 5 on_desktop "$win" "$desktop" || fail "$name did not go to desktop $desktop"
        on_desktop "$owner_win" "$desktop" ||
            fail "$name went to desktop $desktop without the window that waits on it"
    done
    expect_active "$win" "$name back on its desktop"
    step "$name: transient for the window that asked, not minimised, not on a desktop of its own"
}

xdotool key ctrl+a || fail "xdotool key"
plot "1-1*x^2"
expect_heard "the main window after a plot" "frame | Plotaris" \
    "text | F(x)= |  | 1-1*x^2 | labelled by F(x)= | focused" "list item | 1-1*x^2" \
    "status bar | F(x)=1-1*x^2" "status bar | X (max)=" "status bar | Y (max)=" \
    "| X= |  | labelled by X=" "| Y= |  | labelled by Y="
keep_picture "$MAIN" main-window

xdotool key alt+k n || fail "xdotool key"
FV=$(other_window '^Reikšmė$') || fail "the value window did not appear"
expect_active "$FV" "the value window"
xdotool key ctrl+a || fail "xdotool key"
xdotool type -- "2" || fail "xdotool type"
xdotool key Return || fail "xdotool key"
expect_heard "the value window after a computed value" "dialog | Reikšmė" \
    "label | -3 | F(x)= |  | labelled by F(x)=" "text | X= |  | 2 | labelled by X= | focused"
keep_picture "$FV" value-window

xdotool key ctrl+a || fail "xdotool key"
xdotool type -- "abc" || fail "xdotool type"
xdotool key Return || fail "xdotool key"
DB1=$(other_window '^Plotaris$') || fail "the value window's message did not appear"
expect_active "$DB1" "the value window's message"
expect_heard "the message window after an error" \
    "alert | Plotaris | X reikšmė turi būti skaičius" "label | X reikšmė turi būti skaičius" \
    "push button | Patvirtinti |  |  | focused"
keep_picture "$DB1" message-window
xdotool key Return || fail "xdotool key"
expect_gone "$DB1" "the value window's message after Return"
expect_active "$FV" "the value window after its message"
expect_heard "the keys back in the value window's box" "text | X= |  | abc | labelled by X= | focused"

focus "$MAIN"
expect_active "$MAIN" "the main window"
# The sequence the help's promise means: four titles right to "Kita", Down opens it at
# «Didinimas», Enter chooses that.
xdotool key F10 Right Right Right Right Down Return || fail "xdotool key"
ZW=$(other_window '^Didinimas$') || fail "F10, Right x4, Down, Enter did not open the zoom window"
expect_active "$ZW" "the zoom window"
expect_heard "the zoom window" "dialog | Didinimas" "text | Didinimas |  | 300 | focused" \
    "scroll bar | Didinimo slankiklis |  | 300"
xdotool key ctrl+a || fail "xdotool key"
xdotool type -- "abc" || fail "xdotool type"
xdotool key Return || fail "xdotool key"
BOX=$(other_window '^Klaida$') || fail "«Klaida» did not appear"
expect_active "$BOX" "«Klaida»"
expect_heard "Qt's error box from the zoom window" "alert | Klaida" \
    "label | Reikšmė gali būti tik natūrinis skaičius" "push button | Gerai"
keep_picture "$BOX" error-box
check_dialog_owner "$BOX" "$ZW" "«Klaida»"
xdotool key Return || fail "xdotool key"
expect_gone "$BOX" "«Klaida» after Return"
expect_active "$ZW" "the zoom window after «Klaida»"
expect_heard "the keys back in the zoom box" "text | Didinimas |  | abc | focused"
xdotool key ctrl+a || fail "xdotool key"
xdotool type -- "250" || fail "xdotool type"
xdotool key Return || fail "xdotool key"
expect_gone "$ZW" "the zoom window after «250» Return"
expect_active "$MAIN" "the main window after the zoom window"

# A file dialog cancelled: the keys are the function box's again.
xdotool key ctrl+a BackSpace alt+k p || fail "xdotool key"
DIALOG=$(other_window '^Funkcijų sąrašo užkrovimas$') || fail "the list file dialog did not appear"
expect_active "$DIALOG" "the list file dialog"
check_dialog_owner "$DIALOG" "$MAIN" "the list file dialog"
xdotool key Escape || fail "xdotool key"
expect_gone "$DIALOG" "the list file dialog after Escape"
expect_active "$MAIN" "the main window after the file dialog"
xdotool type -- "kr" || fail "xdotool type"
expect_heard "the keys back in the function box after a file dialog" "text | F(x)= |  | kr |"

# «Atsisakyti» in the exit window: the same.
xdotool key alt+a || fail "xdotool key"
poll 5 exit_window_focused || fail "the exit window did not appear with the focus"
EXITW=$(xdotool getwindowfocus)
xdotool key Tab Tab space || fail "xdotool key"
expect_gone "$EXITW" "the exit window after «Atsisakyti»"
expect_active "$MAIN" "the main window after «Atsisakyti»"
xdotool type -- "kr" || fail "xdotool type"
expect_heard "the keys back in the function box after «Atsisakyti»" "text | F(x)= |  | krkr |"
[[ -z ${REAL_WINDOW_SHOTS:-} ]] || cp "$HEARD_LOG" "$REAL_WINDOW_SHOTS/heard${WM:+-$WM}.txt"

# From «Atsisakyti», one step back is "Ne".
leave_through_exit_window shift+Tab

step "passed in $((SECONDS - begin)) s"

#!/usr/bin/env bash
# Takes the software centre's screenshot from the real program: starts the built program under
# a private Xvfb (with openbox for the window frame, when installed), plots three functions,
# points into the picture and saves the main window as a PNG. Rerun it when the window changes,
# and put the new width and height into the metainfo (the test command compares them).
#
#   packaging/take_screenshot.sh [BUILD_DIR] [OUTPUT.png]
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR=$(realpath -e "${1:-$ROOT/build}")
OUTPUT=$(realpath -m "${2:-$ROOT/packaging/screenshots/main-window.png}")
PROGRAM=$BUILD_DIR/main/plotaris
GRAB=$BUILD_DIR/packaging/plotaris_grab_window
for tool in Xvfb xdotool xwininfo xprop; do
    command -v "$tool" >/dev/null || { echo "take_screenshot: $tool is not installed" >&2; exit 1; }
done
[[ -x $PROGRAM && -x $GRAB ]] || { echo "take_screenshot: build $BUILD_DIR first" >&2; exit 1; }

# shellcheck source=packaging/x_session.sh
source "$ROOT/packaging/x_session.sh"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/plotaris-shot.XXXXXX")
trap 'x_session_stop; rm -rf "$WORK"' EXIT

x_session_start "$WORK"
x_session_window_manager "$WORK"
# A Lithuanian user's locale, so the numbers show the decimal comma they will see.
(cd "$WORK" && exec env LC_ALL=lt_LT.UTF-8 "$PROGRAM" >"$WORK/plotaris.log" 2>&1) &
X_SESSION_PIDS+=($!)
WINDOW=$(x_session_window Plotaris 15) || { echo "take_screenshot: no window" >&2; exit 1; }
xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
sleep 0.5
for text in '0.7*sin(4*x)' '0.6-1*x^2' 'x^3'; do
    xdotool type --delay 20 "$text"
    xdotool key Return
    sleep 0.3
    xdotool key ctrl+a BackSpace
done
xdotool type --delay 20 '2*cos(x)^2-1'
# The pointer over the picture shows its coordinates beside it.
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
xdotool mousemove $((X + 8 + 300)) $((Y + 40 + 100))
sleep 0.5
mkdir -p "$(dirname "$OUTPUT")"
"$GRAB" "$(x_session_frame "$WINDOW")" "$OUTPUT"
echo "take_screenshot: wrote $OUTPUT"

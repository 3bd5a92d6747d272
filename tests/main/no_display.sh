#!/usr/bin/env bash
# The built program started with a display where no server runs: it must end at once with its
# own one-line message, naming the variable it tried, and exit code 1, not the toolkit's abort.
set -uo pipefail
PROGRAM="$1"

# A display number with no server: no socket and no lock file for it.
number=59
while [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]]; do number=$((number + 1)); done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
timeout 20 env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=":$number" "$PROGRAM" \
    >"$work/out" 2>"$work/err"
code=$?
fail() {
    echo "no_display: $1" >&2
    echo "--- stderr:" >&2
    cat "$work/err" >&2
    exit 1
}
[[ $code -eq 1 ]] || fail "exit code $code, not 1"
[[ $(wc -l <"$work/err") -eq 1 ]] || fail "not one line"
grep -q "graphical desktop is needed" "$work/err" || fail "does not say a desktop is needed"
grep -qF "DISPLAY=:$number" "$work/err" || fail "does not name DISPLAY=:$number"
[[ ! -s "$work/out" ]] || fail "wrote to standard output"
# Nothing is written at a start that never reached the windows.
[[ -z "$(ls -A "$work" | grep -v '^out$\|^err$')" ]] || fail "left files in the start folder"
echo "no_display: exit code 1 and: $(cat "$work/err")"

# shellcheck shell=bash
# Shared by the screenshot and install-check scripts (sourced, not run): a private Xvfb, an
# optional window manager, and waiting for the program's windows. The caller's EXIT trap calls
# x_session_stop.

X_SESSION_PIDS=()

# Stops one process we started: politely, then for good.
x_session_kill() {
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 30); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

x_session_stop() {
    local i
    for ((i = ${#X_SESSION_PIDS[@]} - 1; i >= 0; i--)); do x_session_kill "${X_SESSION_PIDS[i]}"; done
    X_SESSION_PIDS=()
}

# Polls a command every 0.1 s; false after the given seconds.
x_session_poll() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Starts Xvfb on a free display and exports DISPLAY. Work files go into the given directory.
x_session_start() {
    local work=$1
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    X_SESSION_PIDS+=($!)
    x_session_poll 10 test -s "$work/display" || return 1
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
    # Qt clients of this session keep their runtime files in the work directory.
    mkdir -p "$work/runtime"
    chmod 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime
}

# Starts openbox when it is installed, so windows get the frame a desktop gives them.
x_session_window_manager() {
    local work=$1
    command -v openbox >/dev/null || return 0
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    X_SESSION_PIDS+=($!)
    x_session_poll 10 x_session_wm_running
}

x_session_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Prints the id of the first visible window with exactly this title, waiting up to the given
# seconds for it.
x_session_window() {
    local title=$1 seconds=$2 id
    for _ in $(seq $((seconds * 10))); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
        if [[ -n $id ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The top-level window that holds a client: its window manager frame, or itself on a bare
# server.
x_session_frame() {
    local id=$1 root parent
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while :; do
        parent=$(xwininfo -children -id "$id" | awk '/Parent window id:/ {print $4}')
        if [[ -z $parent || $((parent)) -eq $((root)) ]]; then
            echo "$id"
            return 0
        fi
        id=$parent
    done
}

#!/usr/bin/env bash
# Start-up time to the first shown window and peak memory of Plotaris, beside a minimal Qt Widgets
# program that shows one empty window, measured the same way, alternately, in the same Xvfb:
#
#   cmake --build build --target benchmarks && bash bench/startup.sh [BUILD_DIR] [RUNS]
#
# The time runs from just before the program is started until the X server reports its window
# mapped (a MapNotify seen by xev on the root window; with no window manager under Xvfb that is
# the moment show() takes effect). The peak memory is VmHWM from /proc, read SETTLE_SECONDS
# (default 0.5) after the window was mapped so that the first paint is included, before the
# program is killed. Each program starts in an empty directory of its own, so Plotaris finds no
# settings file and leaves none behind.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [[ "${1:-}" != --under-xvfb ]]; then
    BUILD_DIR="$(cd "${1:-$ROOT/build}" && pwd)"
    RUNS="${2:-20}"
    for tool in xvfb-run xev xdotool; do
        command -v "$tool" >/dev/null || { echo "startup: $tool not found" >&2; exit 1; }
    done
    for binary in main/plotaris bench/minimal_window; do
        if [[ ! -x "$BUILD_DIR/$binary" ]]; then
            echo "startup: $BUILD_DIR/$binary is missing;" \
                "build it with: cmake --build $BUILD_DIR --target benchmarks" >&2
            exit 1
        fi
    done
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "${BASH_SOURCE[0]}" --under-xvfb \
        "$BUILD_DIR" "$RUNS"
fi

BUILD_DIR="$2"
RUNS="$3"
SETTLE="${SETTLE_SECONDS:-0.5}"
WORK="$(mktemp -d)"
PROGRAM_PID=""
cleanup() {
    if [[ -n "$PROGRAM_PID" ]]; then kill "$PROGRAM_PID" 2>/dev/null || true; fi
    if [[ -n "${XEV_PID:-}" ]]; then kill "$XEV_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

# Every window mapped on the root window is reported by one xev that runs for the whole script.
coproc XEV { exec stdbuf -oL xev -root -event substructure; }
sleep 0.3  # until xev has selected its events

# Prints "milliseconds kilobytes" for one start of BINARY whose window is titled TITLE.
measure() {
    local binary="$1" title="$2" dir line window start end hwm
    dir="$(mktemp -d "$WORK/run.XXXX")"
    start=$EPOCHREALTIME
    (cd "$dir" && exec "$binary" >"$dir/stdout" 2>"$dir/stderr") &
    PROGRAM_PID=$!
    end=""
    while IFS= read -r -t 30 -u "${XEV[0]}" line; do
        [[ $line == MapNotify* ]] || continue
        end=$EPOCHREALTIME
        IFS= read -r -t 5 -u "${XEV[0]}" line
        window="${line#*window }"
        window="${window%%,*}"
        if [[ "$(xdotool getwindowname "$((window))" 2>/dev/null)" == "$title" ]]; then break; fi
        end=""
    done
    if [[ -z "$end" ]]; then
        echo "startup: no window titled '$title' from $binary within 30 s" >&2
        cat "$dir/stderr" >&2
        exit 1
    fi
    sleep "$SETTLE"
    hwm="$(awk '/^VmHWM:/ { print $2 }' "/proc/$PROGRAM_PID/status")"
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=""
    awk -v s="$start" -v e="$end" -v h="$hwm" 'BEGIN { printf "%.1f %d\n", (e - s) * 1000, h }'
}

PROGRAM="$BUILD_DIR/main/plotaris"
MINIMAL="$BUILD_DIR/bench/minimal_window"

# The first start of each fills the system's caches (fonts, libraries); it is not counted.
measure "$PROGRAM" Plotaris >/dev/null
measure "$MINIMAL" minimal_window >/dev/null

: >"$WORK/plotaris"
: >"$WORK/minimal"
for ((i = 1; i <= RUNS; ++i)); do
    measure "$PROGRAM" Plotaris >>"$WORK/plotaris"
    measure "$MINIMAL" minimal_window >>"$WORK/minimal"
done

# Prints "median min max" of column COLUMN of FILE.
summary() {
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 }
        END { printf "%s %s %s\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2,
              v[1], v[NR] }'
}
read -r p_ms p_ms_min p_ms_max < <(summary "$WORK/plotaris" 1)
read -r m_ms m_ms_min m_ms_max < <(summary "$WORK/minimal" 1)
read -r p_kb p_kb_min p_kb_max < <(summary "$WORK/plotaris" 2)
read -r m_kb m_kb_min m_kb_max < <(summary "$WORK/minimal" 2)
echo "runs: $RUNS of each, alternately"
printf '%-16s %22s %26s\n' program "start-up ms (min-max)" "peak RSS kB (min-max)"
printf '%-16s %8s (%5s-%5s) %10s (%6s-%6s)\n' \
    plotaris "$p_ms" "$p_ms_min" "$p_ms_max" "$p_kb" "$p_kb_min" "$p_kb_max" \
    minimal_window "$m_ms" "$m_ms_min" "$m_ms_max" "$m_kb" "$m_kb_min" "$m_kb_max"
awk -v pm="$p_ms" -v mm="$m_ms" -v pk="$p_kb" -v mk="$m_kb" 'BEGIN {
    printf "%-16s %8.2f %24.2f   (of the medians)\n", "plotaris/minimal", pm / mm, pk / mk }'

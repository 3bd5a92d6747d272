#!/usr/bin/env bash
# Cross-builds the plain C++ parts and their unit tests for 64-bit Windows with MinGW-w64
# (cmake/mingw-w64-x86_64.cmake, cmake/plain_parts.cmake) in a build directory of their own, and
# runs the tests under Wine with CTest. Without the cross compiler, Wine or GoogleTest's sources
# it says which is missing and exits 77 (skipped).
#   windows_tests.sh [CTEST OPTIONS...]
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${PLOTARIS_WINDOWS_BUILD_DIR:-$ROOT/build-windows}"
WINE="${PLOTARIS_WINE:-/usr/lib/wine/wine64}"
GOOGLETEST="${PLOTARIS_GOOGLETEST_SOURCE:-/usr/src/googletest}"

missing=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=("g++-mingw-w64-x86-64-posix")
[[ -x $WINE ]] || missing+=("wine64 ($WINE)")
[[ -f $GOOGLETEST/CMakeLists.txt ]] || missing+=("googletest ($GOOGLETEST)")
if ((${#missing[@]})); then
    echo "windows tests skipped: missing ${missing[*]}"
    exit 77
fi

# Wine keeps its Windows folder tree (made on the first run, a few seconds) in the build directory
# and makes no menu entries or file types, so the user's home stays untouched; no display, no
# installer of Mono or Gecko.
WINE_HOME="$BUILD_DIR/wine-home"
mkdir -p "$WINE_HOME"
export WINEPREFIX="$BUILD_DIR/wine-prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export HOME="$WINE_HOME" XDG_CONFIG_HOME="$WINE_HOME/.config" XDG_DATA_HOME="$WINE_HOME/.local/share"
export XDG_CACHE_HOME="$WINE_HOME/.cache"
unset DISPLAY WAYLAND_DISPLAY
WINESERVER="$(dirname "$WINE")/wineserver"
# The server Wine starts for the prefix stays a few seconds after the last program; end it with
# the run, also when a test fails.
trap '"$WINESERVER" -k 2>/dev/null || true' EXIT

GENERATOR=()
if [[ ! -f "$BUILD_DIR/CMakeCache.txt" ]] && command -v ninja >/dev/null; then
    GENERATOR=(-G Ninja)
fi
cmake -S "$ROOT" -B "$BUILD_DIR" "${GENERATOR[@]}" --toolchain "$ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLOTARIS_PLAIN_ONLY=ON -DBUILD_TESTING=ON \
    -DPLOTARIS_GOOGLETEST_SOURCE="$GOOGLETEST" -DCMAKE_CROSSCOMPILING_EMULATOR="$WINE"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"

# One server for the whole run: a test that started its own would leave it holding CTest's output
# for seconds after the test ends.
"$WINESERVER" -p >/dev/null 2>&1 || true
echo "windows tests: $("$WINE" --version) ($("$WINE" cmd /c ver 2>/dev/null | tr -d '\r' | grep -m1 .))"
ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error --timeout 600 \
    --parallel "$(nproc)" "$@"

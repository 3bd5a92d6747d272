#!/usr/bin/env bash
# Builds Plotaris and runs every test; runs them all again built with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build directory of their own; then fuzzes. Fails when any part
# fails.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh"
ctest --test-dir "${PLOTARIS_BUILD_DIR:-$ROOT/build}" --output-on-failure --no-tests=error \
    --timeout 600

# The Debian package of that build, checked as a distribution checks it.
"$ROOT/scripts/check_package.sh" "${PLOTARIS_BUILD_DIR:-$ROOT/build}"

# The test binaries also run while they are built (test discovery), so the options hold for the
# build too. Leak reports are on; the suppression file names the one leak outside our code.
SANITIZER_ENV=(
    ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
    LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp"
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
)
ASAN_BUILD_DIR="${PLOTARIS_ASAN_BUILD_DIR:-$ROOT/build-asan}"
GENERATOR=()
if [[ ! -f "$ASAN_BUILD_DIR/CMakeCache.txt" ]] && command -v ninja >/dev/null; then
    GENERATOR=(-G Ninja)
fi
cmake -S "$ROOT" -B "$ASAN_BUILD_DIR" "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLOTARIS_SANITIZE=ON
env "${SANITIZER_ENV[@]}" cmake --build "$ASAN_BUILD_DIR" --parallel "$(nproc)"
env "${SANITIZER_ENV[@]}" ctest --test-dir "$ASAN_BUILD_DIR" --output-on-failure --no-tests=error \
    --timeout 600

"$ROOT/scripts/fuzz.sh"

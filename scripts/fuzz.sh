#!/usr/bin/env bash
# Builds the engine's fuzz target with clang in its own directory, replays the saved crash inputs
# and fuzzes for a bounded time. Fails when the fuzzer finds a crash or a timeout.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${PLOTARIS_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"

if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ not found, fuzzing skipped"
    exit 0
fi

if [[ ! -f "$BUILD_DIR/CMakeCache.txt" ]]; then
    GENERATOR=()
    if command -v ninja >/dev/null; then GENERATOR=(-G Ninja); fi
    cmake -S "$ROOT/fuzz" -B "$BUILD_DIR" "${GENERATOR[@]}" -DCMAKE_CXX_COMPILER=clang++
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
FUZZER="$BUILD_DIR/engine_fuzz"

# Inputs that once crashed stay as a fixed check; the fuzzer runs each given file once.
shopt -s nullglob
regressions=("$ROOT"/fuzz/regressions/*)
if ((${#regressions[@]})); then
    echo "fuzz: replaying ${#regressions[@]} regression input(s)"
    "$FUZZER" -timeout=1 -rss_limit_mb=2048 "${regressions[@]}"
fi

# The fuzzer grows the corpus it is given, so it works on a copy; the committed seeds stay small.
CORPUS="$BUILD_DIR/corpus"
ARTIFACTS="$BUILD_DIR/artifacts"
mkdir -p "$CORPUS" "$ARTIFACTS"
cp "$ROOT"/fuzz/corpus/* "$CORPUS"/
if ! "$FUZZER" -max_total_time="${FUZZ_SECONDS:-60}" -timeout=1 -rss_limit_mb=2048 \
    -artifact_prefix="$ARTIFACTS/" "$CORPUS"; then
    echo "fuzz: the fuzzer failed; inputs are in $ARTIFACTS (copy them to fuzz/regressions)" >&2
    exit 1
fi

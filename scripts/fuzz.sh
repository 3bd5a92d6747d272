#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own directory; for each, replays the saved crash
# inputs and fuzzes for a bounded time (FUZZ_SECONDS each). Fails when a fuzzer finds a crash or
# a timeout.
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
# Runs one target: replays its saved crash inputs, then fuzzes a copy of its seeds.
#   fuzz_target NAME SEEDS REGRESSIONS|- [libFuzzer options...]
# REGRESSIONS is the folder of inputs that once crashed the target, "-" for a target that has
# none yet; a folder named must exist and hold at least one input.
fuzz_target() {
    local name="$1" seeds="$2" regressions_dir="$3"
    shift 3
    local fuzzer="$BUILD_DIR/$name"

    # Inputs that once crashed stay as a fixed check; the fuzzer runs each given file once.
    if [[ $regressions_dir != - ]]; then
        local regressions=("$regressions_dir"/*)
        if [[ ! -e ${regressions[0]} ]]; then
            echo "fuzz: $name: no regression inputs in $regressions_dir" >&2
            exit 1
        fi
        echo "fuzz: $name: replaying ${#regressions[@]} regression input(s)"
        "$fuzzer" -timeout=1 -rss_limit_mb=2048 "$@" "${regressions[@]}"
    else
        regressions_dir="$ROOT/fuzz/${name%_fuzz}_regressions"
    fi

    # The fuzzer grows the corpus it is given, so it works on a copy; the committed seeds stay
    # small.
    local corpus="$BUILD_DIR/corpus-$name" artifacts="$BUILD_DIR/artifacts-$name"
    mkdir -p "$corpus" "$artifacts"
    cp "$seeds"/* "$corpus"/
    if ! "$fuzzer" -max_total_time="${FUZZ_SECONDS:-60}" -timeout=1 -rss_limit_mb=2048 "$@" \
        -artifact_prefix="$artifacts/" "$corpus"; then
        echo "fuzz: $name failed; inputs are in $artifacts (copy them to $regressions_dir and" \
            "name that folder in scripts/fuzz.sh)" >&2
        exit 1
    fi
}

# Long texts (chains, nesting, digit runs) are where the cost grows, so inputs may be long.
fuzz_target engine_fuzz "$ROOT/fuzz/corpus" "$ROOT/fuzz/regressions" \
    -dict="$ROOT/fuzz/engine.dict" -max_len=16384
fuzz_target list_fuzz "$ROOT/fuzz/list_corpus" - \
    -dict="$ROOT/fuzz/list.dict"
# A 32-byte record needs less time; the later -max_total_time wins.
fuzz_target settings_fuzz "$ROOT/fuzz/settings_corpus" - \
    -dict="$ROOT/fuzz/settings.dict" -max_total_time="$(((${FUZZ_SECONDS:-60} + 1) / 2))"

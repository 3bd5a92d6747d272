#!/usr/bin/env bash
# The engine's full path in the package's (hardened) build beside a plain build, in one run: the
# floor_bench of each build, alternately, ROUNDS times, on one core. Prints each text's median
# ratio (hardened / plain) and the median of those. It reports and does not fail on noise: only a
# build that cannot be made fails it.
#
#   bash bench/hardening.sh [HARDENED_BUILD_DIR] [PLAIN_BUILD_DIR] [ROUNDS]
#
# The plain build is configured here when missing (-DPLOTARIS_HARDENING=OFF, no tests); only the
# engine and floor_bench are built in it.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
HARDENED="${1:-$ROOT/build}"
PLAIN="${2:-$ROOT/build-plain}"
ROUNDS="${3:-7}"

grep -q '^PLOTARIS_HARDENING:BOOL=ON' "$HARDENED/CMakeCache.txt" || {
    echo "hardening: $HARDENED is not a hardened build" >&2
    exit 1
}
if [[ ! -f "$PLAIN/CMakeCache.txt" ]]; then
    generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    cmake -S "$ROOT" -B "$PLAIN" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPLOTARIS_HARDENING=OFF -DBUILD_TESTING=OFF >/dev/null
fi
for dir in "$HARDENED" "$PLAIN"; do
    cmake --build "$dir" --parallel "$(nproc)" --target floor_bench >/dev/null
done

# One core for both, the last one, which the rest of a test run uses least.
CORE=$(($(nproc) - 1))
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
for ((r = 1; r <= ROUNDS; r++)); do
    for side in hardened plain; do
        dir=$HARDENED
        [[ $side == plain ]] && dir=$PLAIN
        taskset -c "$CORE" "$dir/bench/floor_bench" --full-only --rounds 3 >"$OUT/$side.$r"
    done
done

echo "full path, hardened / plain build, median of $ROUNDS alternating runs on core $CORE:"
for ((r = 1; r <= ROUNDS; r++)); do
    paste -d' ' "$OUT/hardened.$r" "$OUT/plain.$r" | awk '{ print $2, $3 / $6 }'
done | sort -k1,1 -k2,2g | awk -v rounds="$ROUNDS" '
    { ratio[$1, ++n[$1]] = $2; if (!($1 in seen)) { seen[$1] = 1; order[++texts] = $1 } }
    END {
        for (t = 1; t <= texts; t++) {
            name = order[t]
            m = ratio[name, int((n[name] + 1) / 2)]
            printf "  %-28s %.2f\n", name, m
            all[t] = m
        }
        # the median over the texts
        for (i = 1; i <= texts; i++)
            for (j = i + 1; j <= texts; j++)
                if (all[j] < all[i]) { x = all[i]; all[i] = all[j]; all[j] = x }
        printf "hardened / plain, median over %d texts: %.2f\n", texts, all[int((texts + 1) / 2)]
    }'

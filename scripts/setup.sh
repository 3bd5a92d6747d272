#!/usr/bin/env bash
# Installs what Plotaris needs on Debian 12 (only the missing packages), then configures and
# builds it in build/. Both README commands start here, so the install list lives only here.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${PLOTARIS_BUILD_DIR:-$ROOT/build}"

PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libfparser-dev libmuparser-dev
    clang libclang-rt-14-dev
    fonts-liberation locales
    xvfb xdotool xclip x11-utils
    dpkg-dev file lintian desktop-file-utils appstream qt6-svg-dev
)

SUDO=()
if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    "${SUDO[@]}" apt-get update -qq
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The number rules are tested under a locale with a decimal comma, as a Lithuanian user has.
if ! locale -a 2>/dev/null | grep -qi '^lt_LT\.utf-\?8$'; then
    "${SUDO[@]}" localedef -i lt_LT -f UTF-8 lt_LT.UTF-8 || echo "setup: could not make lt_LT.UTF-8"
fi

GENERATOR=()
if command -v ninja >/dev/null; then GENERATOR=(-G Ninja); fi
if [[ ! -f "$BUILD_DIR/CMakeCache.txt" ]]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)"

#!/usr/bin/env bash
# Installs what Plotaris needs on Debian 12 (only the missing packages), then configures and
# builds it in build/. Both README commands start here, so the install list lives only here.
#
#   setup.sh [--program] [CMAKE OPTIONS...]
#
# By default it installs both groups below and builds everything, the tests included.
# --program (the run command) installs only what building and running the program need and
# builds only the program.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${PLOTARIS_BUILD_DIR:-$ROOT/build}"

# What building and running the program need.
PROGRAM_PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-tools-dev qt6-l10n-tools
    fonts-liberation
)
# What the tests, the benchmarks and the fuzzing add.
TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    libfparser-dev libmuparser-dev
    clang libclang-rt-14-dev
    locales
    xvfb xdotool xclip x11-utils openbox wmctrl
    dpkg-dev file lintian desktop-file-utils appstream qt6-svg-dev
    g++-mingw-w64-x86-64-posix wine64 googletest
)

PROGRAM_ONLY=0
if [[ ${1:-} == --program ]]; then
    PROGRAM_ONLY=1
    shift
fi
PACKAGES=("${PROGRAM_PACKAGES[@]}")
((PROGRAM_ONLY)) || PACKAGES+=("${TEST_PACKAGES[@]}")

# Root runs apt-get itself; anyone else goes through sudo. Without either, say what to run.
AS_ROOT=()
if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null; then AS_ROOT=(sudo); else AS_ROOT=(none); fi
fi

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    install_line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
    if [[ ${AS_ROOT[*]} == none ]]; then
        echo "setup: these Debian packages are missing: ${missing[*]}" >&2
        echo "setup: installing them needs root, and this user is not root and has no sudo." >&2
        echo "setup: run this as root (for example after 'su -'), then this command again:" >&2
        echo "    $install_line" >&2
        exit 1
    fi
    echo "setup: installing ${missing[*]}"
    if ! "${AS_ROOT[@]}" apt-get update -qq ||
        ! "${AS_ROOT[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
        echo "setup: installing failed; as root, this installs them:" >&2
        echo "    $install_line" >&2
        exit 1
    fi
fi

# The number rules are tested under a locale with a decimal comma, as a Lithuanian user has.
if ! ((PROGRAM_ONLY)) && ! locale -a 2>/dev/null | grep -qi '^lt_LT\.utf-\?8$'; then
    if [[ ${AS_ROOT[*]} == none ]]; then
        echo "setup: no lt_LT.UTF-8 locale; its tests are skipped (as root: localedef -i lt_LT -f UTF-8 lt_LT.UTF-8)"
    else
        "${AS_ROOT[@]}" localedef -i lt_LT -f UTF-8 lt_LT.UTF-8 || echo "setup: could not make lt_LT.UTF-8"
    fi
fi

GENERATOR=()
if [[ ! -f "$BUILD_DIR/CMakeCache.txt" ]] && command -v ninja >/dev/null; then
    GENERATOR=(-G Ninja)
fi
# Configured every time: a build directory made before the test packages were installed then
# finds them.
TESTING=()
((PROGRAM_ONLY)) || TESTING=(-DBUILD_TESTING=ON)
cmake -S "$ROOT" -B "$BUILD_DIR" "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${TESTING[@]}" "$@"
if ((PROGRAM_ONLY)); then
    cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target plotaris
else
    cmake --build "$BUILD_DIR" --parallel "$(nproc)"
fi

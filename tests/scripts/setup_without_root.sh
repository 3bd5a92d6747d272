#!/usr/bin/env bash
# Runs the set-up script as a user who is not root, with stand-ins for id, dpkg-query, sudo and
# cmake on a PATH that holds nothing else, and checks what it asks for and what it says.
#
#   setup_without_root.sh SETUP_SH
set -uo pipefail

SETUP=$(realpath -e "${1:?usage: setup_without_root.sh SETUP_SH}") || exit 1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/plotaris-setup.XXXXXX") || exit 1
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A PATH with the few real tools the script uses before it installs anything, and the stand-ins.
#   make_bin DIR INSTALLED...   (the packages dpkg-query reports installed)
make_bin() {
    local bin=$1
    shift
    mkdir -p "$bin"
    for tool in dirname grep; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
    printf '#!/bin/bash\n[[ $1 == -u ]] && echo 1000 || echo "uid=1000(user)"\n' >"$bin/id"
    {
        echo '#!/bin/bash'
        echo "echo \"\${@: -1}\" >>'$bin/asked'"
        echo "for p in $*; do [[ \${@: -1} == \$p ]] && { echo -n 'install ok installed'; exit 0; }; done"
        echo 'exit 1'
    } >"$bin/dpkg-query"
    printf '#!/bin/bash\necho "$*" >>"%s/cmake-calls"\n' "$bin" >"$bin/cmake"
    chmod +x "$bin"/id "$bin"/dpkg-query "$bin"/cmake
}

# Runs the script; its output goes to $WORK/NAME.out, its exit status to $WORK/NAME.rc.
run_setup() {
    local name=$1 bin=$2
    shift 2
    PATH="$bin" PLOTARIS_BUILD_DIR="$WORK/build" /bin/bash "$SETUP" "$@" >"$WORK/$name.out" 2>&1
    echo $? >"$WORK/$name.rc"
}

expected_line() {
    echo "    apt-get update && apt-get install -y --no-install-recommends $*"
}

# Nothing installed, no sudo: the exact install line of every package it looked for, a clear
# stop, and nothing built. The run command's set-up asks only for the program's group.
for mode in program all; do
    bin="$WORK/bin-$mode"
    make_bin "$bin"
    args=()
    [[ $mode == program ]] && args=(--program)
    run_setup "$mode" "$bin" "${args[@]}"
    out="$WORK/$mode.out"
    [[ $(<"$WORK/$mode.rc") == 1 ]] || fail "$mode: exit status $(<"$WORK/$mode.rc"), not 1"
    mapfile -t asked <"$bin/asked"
    grep -qxF -- "$(expected_line "${asked[*]}")" "$out" ||
        fail "$mode: no exact install line for ${asked[*]}"
    grep -q 'not root and has no sudo' "$out" || fail "$mode: does not say why it stops"
    [[ -e $bin/cmake-calls ]] && fail "$mode: configured although packages are missing"
    printf '%s\n' "${asked[@]}" | grep -qx qt6-base-dev || fail "$mode: qt6-base-dev not asked for"
    if [[ $mode == program ]]; then
        printf '%s\n' "${asked[@]}" | grep -qx libgtest-dev && fail "program: asks for test packages"
    else
        printf '%s\n' "${asked[@]}" | grep -qx libgtest-dev || fail "all: libgtest-dev not asked for"
    fi
done

# Only what is missing is named.
bin="$WORK/bin-some"
make_bin "$bin" g++ cmake ninja-build pkg-config qt6-base-dev qt6-l10n-tools fonts-liberation \
    fonts-dejavu-core
run_setup some "$bin" --program
grep -qxF -- "$(expected_line qt6-tools-dev)" "$WORK/some.out" ||
    fail "some: the line does not name exactly the one missing package"

# With sudo, it goes through sudo; when that fails, it still says what to run as root.
bin="$WORK/bin-sudo"
make_bin "$bin"
printf '#!/bin/bash\necho "$*" >>"%s/sudo-calls"\nexit 1\n' "$bin" >"$bin/sudo"
chmod +x "$bin/sudo"
run_setup sudo "$bin" --program
[[ $(<"$WORK/sudo.rc") == 1 ]] || fail "sudo: exit status $(<"$WORK/sudo.rc"), not 1"
grep -q '^apt-get update' "$bin/sudo-calls" 2>/dev/null || fail "sudo: apt-get not run through sudo"
mapfile -t asked <"$bin/asked"
grep -qxF -- "$(expected_line "${asked[*]}")" "$WORK/sudo.out" ||
    fail "sudo: no install line after the failure"

if ((failures)); then
    echo "--- output without sudo:"
    cat "$WORK/all.out"
    exit 1
fi
echo "setup_without_root: all checks passed"

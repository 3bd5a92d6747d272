#!/usr/bin/env bash
# Runs the file-permission suites as a user without privileges: root may write read-only files
# and create files in read-only folders, so there the cases that need an ordinary user skip.
# As root, the suites run again as nobody (setpriv), as anyone else as that user, with links planted by other users for the
# folder-link cases, once with the kernel's protected-links rule off and once on where it can be
# set; the run fails unless every suite passes and the cases for an ordinary user really ran.
#   unprivileged_tests.sh BUILD_DIR
set -euo pipefail

BUILD_DIR="$1"
SUITES=(tests/lists/file_access_tests tests/lists/ui/list_io_tests tests/lists/ui/lists_ui_tests)

# Copied where any user may run them: the build folder may lie under a private home.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -m 1777 "$work/tmp"

run=()
planted=()
user=$(id -un)
links_setting=/proc/sys/fs/protected_symlinks
links_values=("$(cat "$links_setting" 2>/dev/null || echo unknown)")
if [[ $(id -u) -eq 0 ]]; then
    if ! command -v setpriv >/dev/null; then
        echo "unprivileged tests: setpriv not found" >&2
        exit 1
    fi
    run=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    user=nobody

    # What another user could plant for nobody: its own folder and file behind links that a
    # stranger (uid 12345) put into a shared folder (setgid, group-writable) and a sticky one, and
    # nobody's own links through them. The same tree file_access_tests plants for itself as root.
    tree="$work/planted"
    mkdir -m 755 "$tree" "$tree/victim" "$tree/mine"
    mkdir -m 2775 "$tree/shared"
    mkdir -m 1777 "$tree/sticky"
    printf 'precious\n' >"$tree/victim/passwd"
    printf 'earlier\n' >"$tree/sticky/theirs"
    chmod 666 "$tree/sticky/theirs"
    ln -s "$tree/victim" "$tree/shared/dirlink2"
    ln -s "$tree/victim" "$tree/shared/ownerlink"
    ln -s "$tree/victim" "$tree/sticky/dirlink"
    ln -s ../shared/dirlink2 "$tree/mine/viastranger"
    ln -s ../shared/dirlink2/passwd "$tree/mine/lastpart"
    chown -h 12345:12345 "$tree/shared/dirlink2" "$tree/sticky/dirlink"
    chown -hR nobody:nogroup "$tree/victim" "$tree/mine"
    planted=(PLOTARIS_PLANTED_LINKS="$tree")

    was="${links_values[0]}"
    if echo "$was" >"$links_setting" 2>/dev/null; then
        links_values=(0 1)
        trap 'echo "$was" >"$links_setting"; rm -rf "$work"' EXIT
    fi
fi

echo "unprivileged tests: running as $user"
# A home and XDG folders of the run's own, the runtime folder private to the user it runs as.
home="$work/tmp/home"
"${run[@]}" mkdir -p "$home/config" "$home/cache" "$home/data" "$home/state"
"${run[@]}" mkdir -m 700 "$home/runtime"

for links in "${links_values[@]}"; do
    if ((${#links_values[@]} > 1)); then echo "$links" >"$links_setting"; fi
    echo "unprivileged tests: fs.protected_symlinks = $links"
    for suite in "${SUITES[@]}"; do
        name="$(basename "$suite")"
        install -m 755 "$BUILD_DIR/$suite" "$work/$name"
        log="$work/$name.log"
        if ! (cd "$work/tmp" && "${run[@]}" env HOME="$home" TMPDIR="$work/tmp" \
            XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" \
            XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime" \
            QT_QPA_PLATFORM=offscreen "${planted[@]}" "$work/$name" >"$log" 2>&1); then
            cat "$log"
            echo "unprivileged tests: $name failed" >&2
            exit 1
        fi
        ran=$(grep -c '^\[       OK \] .*Unprivileged' "$log" || true)
        skipped=$(grep -c '^\[  SKIPPED \] .*Unprivileged.* (' "$log" || true)
        passed=$(grep -o '^\[  PASSED  \] [0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
        echo "unprivileged tests: $name: $passed passed, $ran of them for an ordinary user"
        if ((ran == 0 || skipped > 0)); then
            echo "unprivileged tests: the cases for an ordinary user did not run in $name" >&2
            exit 1
        fi
    done
done

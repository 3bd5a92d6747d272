#!/usr/bin/env bash
# Runs the file-permission suites as a user without privileges: root may write read-only files
# and create files in read-only folders, so there the cases that need an ordinary user skip.
# As root, the suites run again as nobody (setpriv), as anyone else as that user; the run fails
# unless every suite passes and the cases for an ordinary user really ran.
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
user=$(id -un)
if [[ $(id -u) -eq 0 ]]; then
    if ! command -v setpriv >/dev/null; then
        echo "unprivileged tests: setpriv not found" >&2
        exit 1
    fi
    run=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    user=nobody
fi
echo "unprivileged tests: running as $user"
# A home and XDG folders of the run's own, the runtime folder private to the user it runs as.
home="$work/tmp/home"
"${run[@]}" mkdir -p "$home/config" "$home/cache" "$home/data" "$home/state"
"${run[@]}" mkdir -m 700 "$home/runtime"

for suite in "${SUITES[@]}"; do
    name="$(basename "$suite")"
    install -m 755 "$BUILD_DIR/$suite" "$work/$name"
    log="$work/$name.log"
    if ! (cd "$work/tmp" && "${run[@]}" env HOME="$home" TMPDIR="$work/tmp" \
        XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" \
        XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime" \
        QT_QPA_PLATFORM=offscreen "$work/$name" >"$log" 2>&1); then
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

#!/usr/bin/env bash
# Installs the Debian package on a clean Debian 12 system, as a user would, and takes it away
# again: a minimal bookworm made with debootstrap, the package installed with apt (which fetches
# Qt and the rest from the mirror), the menu entry's command started on a private Xvfb of this
# machine and its window photographed, the file dialog opened, then the package purged and
# every file it brought checked gone. Downloads about 100 MB, so the test command does not run it.
#
#   sudo packaging/check_install.sh [BUILD_DIR]
#
# Needs root (debootstrap, chroot), debootstrap, Xvfb, xdotool and x11-utils. Environment:
#   PLOTARIS_MIRROR        Debian mirror (default http://deb.debian.org/debian)
#   PLOTARIS_CHROOT_BASE   a bookworm minbase made earlier, copied instead of a new debootstrap
#   PLOTARIS_KEEP_CHROOT=1 keep the system afterwards
# Pictures and logs go to BUILD_DIR/install-check/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR=$(realpath -e "${1:-$ROOT/build}")
MIRROR=${PLOTARIS_MIRROR:-http://deb.debian.org/debian}
OUT=$BUILD_DIR/install-check
GRAB=$BUILD_DIR/packaging/plotaris_grab_window

say() { echo "check_install: $*"; }
die() {
    say "FAILED: $*" >&2
    exit 1
}
[[ $(id -u) -eq 0 ]] || die "run as root: debootstrap and chroot need it"
for tool in debootstrap chroot Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || die "$tool is not installed"
done
[[ -x $GRAB ]] || die "build $BUILD_DIR first (no plotaris_grab_window)"

# shellcheck source=packaging/x_session.sh
source "$ROOT/packaging/x_session.sh"
rm -rf "$OUT"
mkdir -p "$OUT"
CHROOT=$(mktemp -d /var/tmp/plotaris-chroot.XXXXXX)
MOUNTED=()
cleanup() {
    local i
    x_session_stop
    for ((i = ${#MOUNTED[@]} - 1; i >= 0; i--)); do umount "${MOUNTED[i]}" 2>/dev/null || true; done
    # A mount still inside would let the removal reach the files of this machine.
    if grep -qF " $CHROOT/" /proc/mounts; then
        say "something is still mounted in $CHROOT: left as it is"
    elif [[ ${PLOTARIS_KEEP_CHROOT:-0} == 1 ]]; then
        say "system kept in $CHROOT"
    else
        rm -rf --one-file-system "$CHROOT"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

in_chroot() { chroot "$CHROOT" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

# The package, built and checked from the given build.
"$ROOT/scripts/check_package.sh" "$BUILD_DIR" >"$OUT/check_package.log" 2>&1 ||
    { cat "$OUT/check_package.log" >&2; die "the package does not pass scripts/check_package.sh"; }
DEB=$(find "$BUILD_DIR/package" -maxdepth 1 -name 'plotaris_*.deb' | head -n 1)
say "package $(basename "$DEB")"

if [[ -n ${PLOTARIS_CHROOT_BASE:-} ]]; then
    say "copying the system made earlier in $PLOTARIS_CHROOT_BASE"
    cp -a "$PLOTARIS_CHROOT_BASE/." "$CHROOT/"
else
    say "debootstrap --variant=minbase bookworm from $MIRROR (log: $OUT/debootstrap.log)"
    debootstrap --variant=minbase bookworm "$CHROOT" "$MIRROR" >"$OUT/debootstrap.log" 2>&1 ||
        die "debootstrap (see $OUT/debootstrap.log)"
fi
grep -q '^12\.' "$CHROOT/etc/debian_version" || die "not a Debian 12 system in $CHROOT"
cp /etc/resolv.conf "$CHROOT/etc/resolv.conf"
echo "deb $MIRROR bookworm main" >"$CHROOT/etc/apt/sources.list"
# /proc for the packages' scripts, where mounting is allowed. Nothing of this machine's own file
# system is mounted in: the program reaches the X server through its abstract socket, which a
# chroot does not hide.
if mount -t proc proc "$CHROOT/proc" 2>/dev/null; then MOUNTED+=("$CHROOT/proc"); fi

# What the clean system holds, to compare with what purging leaves.
snapshot() {
    (cd "$CHROOT" && find . -xdev \( -path ./proc -o -path ./tmp -o -path ./var/cache/apt \
        -o -path ./var/lib/apt -o -path ./var/log -o -path ./var/cache/debconf \
        -o -path ./var/lib/dpkg \) -prune -o -print | sort)
}
snapshot >"$OUT/files-before"

say "apt-get update and install of the package, dependencies from the mirror"
cp "$DEB" "$CHROOT/tmp/"
in_chroot apt-get update >"$OUT/apt.log" 2>&1 || die "apt-get update (see $OUT/apt.log)"
in_chroot env DEBIAN_FRONTEND=noninteractive apt-get install -y "/tmp/$(basename "$DEB")" \
    >>"$OUT/apt.log" 2>&1 || die "apt-get install (see $OUT/apt.log)"
grep -E '^(Setting up|Unpacking) plotaris|newly installed' "$OUT/apt.log" | sed 's/^/    /'
in_chroot dpkg-query -W -f='${Status} ${Version}\n' plotaris | grep -q '^install ok installed' ||
    die "dpkg does not list plotaris as installed"
in_chroot dpkg -L plotaris >"$OUT/plotaris-files"
if in_chroot ldd /usr/bin/plotaris | grep 'not found'; then die "libraries missing in the system"; fi

# The command the desktop menu runs.
EXEC=$(sed -n 's/^Exec=//p' "$CHROOT/usr/share/applications/plotaris.desktop")
[[ -n $EXEC ]] || die "the menu entry has no Exec line"
say "menu entry command: $EXEC"

x_session_start "$OUT"
in_chroot env DISPLAY="$DISPLAY" sh -c "cd /root && exec $EXEC" >"$OUT/plotaris.log" 2>&1 &
X_SESSION_PIDS+=($!)
WINDOW=$(x_session_window Plotaris 20) || { cat "$OUT/plotaris.log" >&2; die "no window appeared"; }
say "window $WINDOW \"$(xdotool getwindowname "$WINDOW")\", $(xwininfo -id "$WINDOW" |
    awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w " x " h}')"
xdotool windowfocus --sync "$WINDOW"
sleep 0.3
xdotool type --delay 20 '0.7*sin(4*x)'
xdotool key Return
sleep 0.5
"$GRAB" "$WINDOW" "$OUT/window.png"
say "photographed the window: $OUT/window.png"

# The list file dialog ("&Kita", "&Pakrauti funkcijų sąrašą"). Whether its words are Lithuanian
# depends on the Qt translation the package loads.
translation=$(find "$ROOT" -path "$ROOT/build*" -prune -o \( -name '*lt.ts' -o -name '*lt.qm' \) \
    -print -quit)
if grep -q '\.qm$' "$OUT/plotaris-files" || [[ -n $translation ]]; then
    say "a Lithuanian Qt translation is in this tree: the dialog should speak Lithuanian"
else
    say "no Lithuanian Qt translation in this tree yet: the dialog shows Qt's English"
fi
xdotool key alt+k
sleep 0.3
xdotool key p
DIALOG=$(x_session_window 'Funkcijų sąrašo užkrovimas' 10) || die "the file dialog did not open"
sleep 0.5
"$GRAB" "$DIALOG" "$OUT/file-dialog.png"
say "photographed the file dialog: $OUT/file-dialog.png"
xdotool key --window "$DIALOG" Escape
x_session_stop

say "apt-get purge plotaris"
in_chroot env DEBIAN_FRONTEND=noninteractive apt-get purge -y plotaris >>"$OUT/apt.log" 2>&1 ||
    die "apt-get purge (see $OUT/apt.log)"
# Purged, dpkg knows the package no longer, or only as not installed (no configuration kept).
status=$(in_chroot dpkg-query -W -f='${Status}' plotaris 2>/dev/null || true)
[[ -z $status || $status == *" not-installed" ]] || die "dpkg still lists plotaris: $status"
left=0
while IFS= read -r path; do
    if [[ -e $CHROOT$path && ! -d $CHROOT$path ]] || [[ $path == /usr/share/doc/plotaris && -e $CHROOT$path ]]; then
        say "left behind: $path"
        left=1
    fi
done <"$OUT/plotaris-files"
((left == 0)) || die "purging left files of the package"
say "no file of the package is left ($(grep -c . "$OUT/plotaris-files") paths checked)"

# With the dependencies gone too, the system is as clean as before, up to caches.
in_chroot env DEBIAN_FRONTEND=noninteractive apt-get autoremove --purge -y >>"$OUT/apt.log" 2>&1 ||
    die "apt-get autoremove (see $OUT/apt.log)"
snapshot >"$OUT/files-after"
comm -13 "$OUT/files-before" "$OUT/files-after" >"$OUT/files-added"
comm -23 "$OUT/files-before" "$OUT/files-after" >"$OUT/files-removed"
if [[ -s $OUT/files-added || -s $OUT/files-removed ]]; then
    # Files in the home directory are the user's (apt never removes them); the rest come from
    # the dependencies' own scripts.
    say "after autoremove --purge, beside the clean system (none of them the package's):"
    sed 's/^/    new: /' "$OUT/files-added"
    sed 's/^/    gone: /' "$OUT/files-removed"
else
    say "after autoremove --purge the system holds exactly the files it held before"
fi
say "passed"

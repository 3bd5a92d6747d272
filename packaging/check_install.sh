#!/usr/bin/env bash
# Installs the Debian package on a clean Debian 12 system, as a user would, and takes it away
# again: a minimal bookworm made with debootstrap, the package installed with apt (which fetches
# Qt and the rest from the mirror), the menu entry's command started on a private Xvfb of this
# machine, a function plotted and its picture compared pixel by pixel with the drawing code's,
# the file dialog opened and closed, then the package purged and every file it brought checked
# gone. Downloads about 100 MB, so the test command does not run it.
#
#   sudo packaging/check_install.sh [BUILD_DIR]
#
# Needs root (debootstrap, chroot), debootstrap, Xvfb, xdotool and x11-utils, and a build with
# its tests (scripts/setup.sh makes one). The Debian mirror is the one this machine's apt uses
# (/etc/apt/sources.list, /etc/apt/sources.list.d/). Environment:
#   PLOTARIS_MIRROR        another Debian mirror
#   PLOTARIS_CHROOT_BASE   a bookworm minbase made earlier, copied instead of a new debootstrap
#   PLOTARIS_KEEP_CHROOT=1 keep the system afterwards
# Pictures and logs go to BUILD_DIR/install-check/. The last line is the verdict: "check_install:
# PASSED ..." or "check_install: FAILED ...", naming the step that failed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
STARTED=$SECONDS
STEP="start"
REASON=""
CHROOT=""
MOUNTED=()
X_SESSION_PIDS=()

say() { echo "check_install: $*"; }
step() {
    STEP=$1
    say "$1"
}
die() {
    REASON=$*
    exit 1
}

# Processes whose root is the system made here: only ours can be there.
chroot_processes() {
    local link pid
    [[ -n $CHROOT ]] || return 0
    for link in /proc/[0-9]*/root; do
        pid=${link#/proc/}
        pid=${pid%/root}
        [[ $(readlink "$link" 2>/dev/null) == "$CHROOT" ]] && echo "$pid"
    done
    return 0
}

# Always runs: ends what was started, unmounts, removes the system, then gives the verdict.
finish() {
    local status=$? i pid
    trap - EXIT INT TERM HUP
    set +e
    if ((status != 0)) && [[ -z $REASON ]]; then
        REASON="exit status $status${FAILED_COMMAND:+ of: $FAILED_COMMAND}"
    fi
    if declare -F x_session_stop >/dev/null; then x_session_stop; fi
    for pid in $(chroot_processes); do kill -KILL "$pid" 2>/dev/null; done
    for ((i = ${#MOUNTED[@]} - 1; i >= 0; i--)); do
        umount "${MOUNTED[i]}" 2>/dev/null || umount -l "${MOUNTED[i]}" 2>/dev/null
    done
    if [[ -n $CHROOT && -d $CHROOT ]]; then
        # A mount still inside would let the removal reach the files of this machine.
        if grep -qF " $CHROOT/" /proc/mounts; then
            say "something is still mounted in $CHROOT: left as it is"
            [[ -n $REASON ]] || REASON="could not unmount everything in $CHROOT"
        elif [[ ${PLOTARIS_KEEP_CHROOT:-0} == 1 ]]; then
            say "system kept in $CHROOT"
        else
            rm -rf --one-file-system "$CHROOT"
            [[ ! -e $CHROOT ]] || REASON=${REASON:-"could not remove $CHROOT"}
        fi
    fi
    local took="$(((SECONDS - STARTED) / 60)) min $(((SECONDS - STARTED) % 60)) s"
    if [[ -z $REASON ]]; then
        say "PASSED: installed, started, plotted, file dialog opened and closed, purged clean ($took)"
        exit 0
    fi
    say "FAILED at \"$STEP\": $REASON ($took; logs in ${OUT:-?})"
    exit 1
}
trap finish EXIT
trap 'exit 130' INT TERM HUP
trap 'FAILED_COMMAND=$BASH_COMMAND' ERR

# The Debian archive this machine's apt takes bookworm from: one-line sources ("deb [options]
# URI SUITE COMPONENT...") and deb822 ones (Types, URIs, Suites). Where no source names bookworm,
# the archive of another release, which holds bookworm too. Security and update suites are
# archives of their own, and only URIs debootstrap can fetch count.
apt_sources() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$file" | awk '$1 == "deb" && NF >= 3 { print $2, $3 }'
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        awk '
            function flush(   t, u, s, nt, nu, ns, deb) {
                nt = split(types, t); nu = split(uris, u); ns = split(suites, s)
                deb = 0
                for (i = 1; i <= nt; i++) if (t[i] == "deb") deb = 1
                if (deb && tolower(enabled) != "no")
                    for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print u[i], s[j]
                types = uris = suites = enabled = last = ""
            }
            /^#/ { next }
            /^[ \t]*$/ { flush(); next }
            /^[ \t]/ { if (last == "uris") uris = uris " " $0; else if (last == "suites") suites = suites " " $0; next }
            {
                field = tolower($1); sub(/:$/, "", field); value = $0; sub(/^[^:]*:[ \t]*/, "", value)
                last = field
                if (field == "types") types = value
                else if (field == "uris") uris = value
                else if (field == "suites") suites = value
                else if (field == "enabled") enabled = value
            }
            END { flush() }' "$file"
    done
}
debian_mirror() {
    apt_sources | awk '
        $1 !~ /^(https?|file):\/\// { next }
        { sub(/\/+$/, "", $1) }
        $2 == "bookworm" { print $1; found = 1; exit }
        $2 !~ /[-\/]/ && other == "" { other = $1 }
        END { if (!found && other != "") print other }'
}

step "checking the tools and the build"
[[ $(id -u) -eq 0 ]] || die "run as root: debootstrap and chroot need it"
for tool in debootstrap chroot Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || die "$tool is not installed"
done
BUILD_DIR=$(realpath -e "${1:-$ROOT/build}") || die "no build folder ${1:-$ROOT/build}"
OUT=$BUILD_DIR/install-check
GRAB=$BUILD_DIR/packaging/plotaris_grab_window
EXPECTED=$BUILD_DIR/tests/main/expected_picture
[[ -x $GRAB ]] || die "build $BUILD_DIR first (no plotaris_grab_window)"
[[ -x $EXPECTED ]] || die "build $BUILD_DIR with its tests first (no tests/main/expected_picture)"
rm -rf "$OUT"
mkdir -p "$OUT"
# The tools of this machine that talk to the X server keep their files here, not in a home.
export HOME=$OUT/home XDG_CONFIG_HOME=$OUT/home/config XDG_CACHE_HOME=$OUT/home/cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"

MIRROR=${PLOTARIS_MIRROR:-$(debian_mirror)}
[[ -n $MIRROR ]] ||
    die "this machine's apt sources name no Debian archive debootstrap can use; set PLOTARIS_MIRROR"
say "Debian mirror $MIRROR${PLOTARIS_MIRROR:+ (PLOTARIS_MIRROR)}"

# shellcheck source=packaging/x_session.sh
source "$ROOT/packaging/x_session.sh"
CHROOT=$(mktemp -d /var/tmp/plotaris-chroot.XXXXXX)

in_chroot() { chroot "$CHROOT" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

step "building and checking the package"
"$ROOT/scripts/check_package.sh" "$BUILD_DIR" >"$OUT/check_package.log" 2>&1 ||
    { cat "$OUT/check_package.log"; die "the package does not pass scripts/check_package.sh"; }
DEB=$(find "$BUILD_DIR/package" -maxdepth 1 -name 'plotaris_*.deb' | head -n 1)
[[ -n $DEB ]] || die "check_package.sh left no package in $BUILD_DIR/package"
say "package $(basename "$DEB")"

if [[ -n ${PLOTARIS_CHROOT_BASE:-} ]]; then
    step "copying the system made earlier in $PLOTARIS_CHROOT_BASE"
    cp -a "$PLOTARIS_CHROOT_BASE/." "$CHROOT/" || die "cannot copy $PLOTARIS_CHROOT_BASE"
else
    step "debootstrap --variant=minbase bookworm (log: $OUT/debootstrap.log)"
    debootstrap --variant=minbase bookworm "$CHROOT" "$MIRROR" >"$OUT/debootstrap.log" 2>&1 ||
        { tail -n 20 "$OUT/debootstrap.log"; die "debootstrap failed"; }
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

step "apt-get update and install of the package, dependencies from the mirror"
cp "$DEB" "$CHROOT/tmp/"
in_chroot apt-get update >"$OUT/apt.log" 2>&1 || { tail -n 20 "$OUT/apt.log"; die "apt-get update failed"; }
in_chroot env DEBIAN_FRONTEND=noninteractive apt-get install -y "/tmp/$(basename "$DEB")" \
    >>"$OUT/apt.log" 2>&1 || { tail -n 20 "$OUT/apt.log"; die "apt-get install failed"; }
grep -E '^(Setting up|Unpacking) plotaris|newly installed' "$OUT/apt.log" | sed 's/^/    /' || true
in_chroot dpkg-query -W -f='${Status} ${Version}\n' plotaris | grep -q '^install ok installed' ||
    die "dpkg does not list plotaris as installed"
in_chroot dpkg -L plotaris >"$OUT/plotaris-files"
if in_chroot ldd /usr/bin/plotaris | grep 'not found'; then die "libraries missing in the system"; fi

step "starting the menu entry's command"
EXEC=$(sed -n 's/^Exec=//p' "$CHROOT/usr/share/applications/plotaris.desktop")
[[ -n $EXEC ]] || die "the menu entry has no Exec line"
say "menu entry command: $EXEC"
x_session_start "$OUT" || die "Xvfb did not start (see $OUT/xvfb.log)"
in_chroot env DISPLAY="$DISPLAY" sh -c "cd /root && exec $EXEC" >"$OUT/plotaris.log" 2>&1 &
PROGRAM_PID=$!
X_SESSION_PIDS+=("$PROGRAM_PID")

program_running() { kill -0 "$PROGRAM_PID" 2>/dev/null; }
# The window that takes the keys (there is no window manager).
has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
gone() { ! viewable "$1"; }
# The program gives its windows the keys itself; where it does not (the main window after a Qt
# file dialog, with no window manager to do it), the focus is given as a click would.
take_keys() {
    x_session_poll 5 has_focus "$1" && return 0
    timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || true
    x_session_poll 5 has_focus "$1"
}
# A window of that title, shown and holding the keys: only then does a key reach it.
wait_for_window() {
    local title=$1 id
    id=$(x_session_window "$title" 15) || return 1
    x_session_poll 5 viewable "$id" || return 1
    take_keys "$id" || return 1
    echo "$id"
}
window_shows() { QT_QPA_PLATFORM=xcb "$EXPECTED" window "$@" >"$OUT/compare.log" 2>&1; }

WINDOW=$(wait_for_window Plotaris) ||
    { cat "$OUT/plotaris.log"; die "no main window with the keys within 25 s"; }
say "window $WINDOW \"$(xdotool getwindowname "$WINDOW")\", $(xwininfo -id "$WINDOW" |
    awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w " x " h}')"

step "plotting a function typed into the function box"
TEAL=0x808000
FUNCTION='0.7*sin(4*x)'
xdotool type --delay 20 "$FUNCTION" || die "xdotool type"
xdotool key Return || die "xdotool key"
x_session_poll 10 window_shows "$WINDOW" "$TEAL" "$FUNCTION" ||
    { cat "$OUT/compare.log"; die "the window does not show the picture of $FUNCTION"; }
say "the picture is the drawing code's, pixel for pixel: $(tail -n 1 "$OUT/compare.log")"
"$GRAB" "$WINDOW" "$OUT/window.png" || die "cannot photograph the window"
say "photographed the window: $OUT/window.png"

step "opening the list file dialog"
# "&Kita", "&Pakrauti funkcijų sąrašą". Whether the dialog's words are Lithuanian depends on the
# Qt translation the package loads.
if grep -q '\.qm$' "$OUT/plotaris-files"; then
    say "the package brings a Qt translation: the dialog should speak Lithuanian"
fi
xdotool key alt+k p || die "xdotool key"
DIALOG=$(wait_for_window 'Funkcijų sąrašo užkrovimas') ||
    die "the file dialog did not open with the keys"
"$GRAB" "$DIALOG" "$OUT/file-dialog.png" || die "cannot photograph the file dialog"
say "photographed the file dialog: $OUT/file-dialog.png"

step "closing the file dialog with Escape"
xdotool key Escape || die "xdotool key"
x_session_poll 10 gone "$DIALOG" || die "the file dialog is still shown after Escape"
program_running || { cat "$OUT/plotaris.log"; die "the program ended"; }
viewable "$WINDOW" || die "the main window is no longer shown"

step "plotting again after the dialog"
take_keys "$WINDOW" || die "the main window cannot get the keys"
xdotool key ctrl+a || die "xdotool key"
xdotool type --delay 20 'x' || die "xdotool type"
xdotool key Return || die "xdotool key"
x_session_poll 10 window_shows "$WINDOW" "$TEAL" "$FUNCTION" x ||
    { cat "$OUT/compare.log"; die "the window does not show the pictures of $FUNCTION and x"; }
say "both pictures shown, pixel for pixel: $(tail -n 1 "$OUT/compare.log")"
x_session_stop

step "apt-get purge plotaris"
in_chroot env DEBIAN_FRONTEND=noninteractive apt-get purge -y plotaris >>"$OUT/apt.log" 2>&1 ||
    { tail -n 20 "$OUT/apt.log"; die "apt-get purge failed"; }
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

step "apt-get autoremove --purge"
in_chroot env DEBIAN_FRONTEND=noninteractive apt-get autoremove --purge -y >>"$OUT/apt.log" 2>&1 ||
    { tail -n 20 "$OUT/apt.log"; die "apt-get autoremove failed"; }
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
STEP="cleaning up"

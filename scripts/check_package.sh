#!/usr/bin/env bash
# Builds the Debian package from a build directory and checks what a distribution checks:
# lintian on the package, desktop-file-validate on its menu entry and appstreamcli on its
# metainfo, each when installed; then that the metainfo agrees with the menu entry, the
# package and the committed screenshot. Fails on any error or warning.
#
#   scripts/check_package.sh [BUILD_DIR]
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR=$(realpath -e "${1:-${PLOTARIS_BUILD_DIR:-$ROOT/build}}")
OUT=$BUILD_DIR/package
rm -rf "$OUT"
mkdir -p "$OUT"

say() { echo "check_package: $*"; }
failures=0
fail() {
    say "FAILED: $*" >&2
    failures=$((failures + 1))
}

(cd "$OUT" && cpack --config "$BUILD_DIR/CPackConfig.cmake" -G DEB -B "$OUT" >"$OUT/cpack.log" 2>&1) ||
    { cat "$OUT/cpack.log" >&2; say "FAILED: cpack"; exit 1; }
DEB=$(find "$OUT" -maxdepth 1 -name 'plotaris_*.deb' | head -n 1)
[[ -n $DEB ]] || { say "FAILED: cpack made no package"; exit 1; }
say "built $(basename "$DEB")"
TREE=$OUT/tree
dpkg-deb -x "$DEB" "$TREE"
VERSION=$(dpkg-deb -f "$DEB" Version)
DESKTOP=$TREE/usr/share/applications/plotaris.desktop
METAINFO=$(find "$TREE/usr/share/metainfo" -name '*.metainfo.xml' | head -n 1)

if command -v lintian >/dev/null; then
    # Pedantic tags are shown too; errors, warnings and even informational tags (a menu entry
    # without keywords, a binary without bindnow) fail the check.
    if lintian --info --display-info --pedantic --fail-on error,warning,info "$DEB" \
        2> >(grep -v 'running with root privileges' >&2); then
        say "lintian: no errors, warnings or informational tags"
    else
        fail "lintian"
    fi
else
    say "lintian is not installed (scripts/setup.sh installs it): skipped"
fi

if command -v desktop-file-validate >/dev/null; then
    if out=$(desktop-file-validate "$DESKTOP" 2>&1) && [[ -z $out ]]; then
        say "desktop-file-validate: clean"
    else
        echo "$out" >&2
        fail "desktop-file-validate"
    fi
else
    say "desktop-file-validate is not installed: skipped"
fi

if command -v appstreamcli >/dev/null; then
    # The screenshot and home page are links to the public repository; they are not fetched.
    if appstreamcli validate --no-net --pedantic "$METAINFO" &&
        appstreamcli validate-tree --no-net --pedantic "$TREE"; then
        say "appstreamcli: metainfo and installed tree valid"
    else
        fail "appstreamcli"
    fi
else
    say "appstreamcli is not installed: skipped"
fi

# The same facts stand in several files; these agree or the package contradicts itself.
desktop_categories=$(sed -n 's/^Categories=//p' "$DESKTOP" | tr ';' '\n' | sed '/^$/d' | sort | xargs)
meta_categories=$(grep -o '<category>[^<]*</category>' "$METAINFO" | sed 's/<[^>]*>//g' | sort | xargs)
[[ $desktop_categories == "$meta_categories" ]] ||
    fail "menu entry categories ($desktop_categories) differ from the metainfo's ($meta_categories)"
grep -q "<launchable type=\"desktop-id\">plotaris.desktop</launchable>" "$METAINFO" ||
    fail "the metainfo does not launch plotaris.desktop"
grep -q "<release version=\"$VERSION\"" "$METAINFO" ||
    fail "the metainfo has no release $VERSION"
SHOT=$ROOT/packaging/screenshots/main-window.png
png_size() { od -An -tu1 -j"$2" -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}'; }
grep -q "width=\"$(png_size "$SHOT" 16)\" height=\"$(png_size "$SHOT" 20)\">[^<]*/$(basename "$SHOT")<" \
    "$METAINFO" || fail "the metainfo's screenshot size differs from $SHOT"
for size in 16 32 48 64 128; do
    icon=$TREE/usr/share/icons/hicolor/${size}x${size}/apps/plotaris.png
    [[ -f $icon && $(png_size "$icon" 16)x$(png_size "$icon" 20) == "${size}x$size" ]] ||
        fail "no ${size} x ${size} icon"
done
[[ -f $TREE/usr/share/icons/hicolor/scalable/apps/plotaris.svg ]] || fail "no scalable icon"

if ((failures)); then
    say "$failures check(s) failed; package kept in $OUT"
    exit 1
fi
say "passed"

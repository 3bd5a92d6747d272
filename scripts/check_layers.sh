#!/usr/bin/env bash
# Checks the include graph of the source folders against their layers, from the bottom up:
#   engine  <-  lists, resources  <-  windows/rules  <-  windows  <-  lists/ui  <-  main
# A file may include its own folder and any folder of a lower layer, never one of its own layer
# or above; no file of windows/ or lists/ui/ includes the main window (main/main_mw.h); and the
# folders include each other without a cycle. bench/, fuzz/, packaging/ and tests/ stand on top
# and may use any folder. Prints every include between two folders, then what is wrong, if
# anything.
# It also lists which of the ten windows each source file names (a global instance or its class,
# outside comments and strings): a window's own files name only that window, and the start-up
# (main/startup.cpp), which makes the windows and ties them together, is the one file that may
# name more than one.
#   check_layers.sh [SOURCE_ROOT]
set -euo pipefail

ROOT="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$ROOT"

# Folder and layer, the lowest first. A file belongs to the longest folder that holds it.
LAYERS=(
    "engine 0"
    "lists 1"
    "resources 1"
    "windows/rules 2"
    "windows 3"
    "lists/ui 4"
    "main 5"
    "bench 6"
    "fuzz 6"
    "packaging 6"
    "tests 7"
)

folder_of() {
    local path=$1 best="" entry name
    for entry in "${LAYERS[@]}"; do
        name=${entry% *}
        if [[ $path == "$name"/* && ${#name} -gt ${#best} ]]; then best=$name; fi
    done
    printf '%s' "$best"
}

layer_of() {
    local entry
    for entry in "${LAYERS[@]}"; do
        if [[ ${entry% *} == "$1" ]]; then
            printf '%s' "${entry#* }"
            return
        fi
    done
}

problems=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

echo "includes between folders (from -> to: file includes header):"
while IFS= read -r file; do
    from=$(folder_of "$file")
    [[ -n $from ]] || continue
    # Only the project's own headers: a quoted path with a folder in it.
    while IFS= read -r header; do
        to=$(folder_of "$header")
        [[ -n $to ]] || continue
        if [[ $header == main/main_mw.h && ($from == windows || $from == lists/ui) ]]; then
            echo "  WRONG: $file includes the main window ($header)"
            problems=$((problems + 1))
        fi
        [[ $from == "$to" ]] && continue
        echo "  $from -> $to: $file includes $header"
        echo "$from $to" >>"$edges"
        if (($(layer_of "$to") >= $(layer_of "$from"))); then
            echo "  WRONG: $file ($from) includes $header ($to), which is not below it"
            problems=$((problems + 1))
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$file")
done < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h' | sed 's#^\./##')

# tsort reports a loop in the folders' graph.
if ! sort -u "$edges" | tsort >/dev/null 2>"$edges.loop"; then
    echo "  WRONG: the folders include each other in a cycle:"
    sed 's/^/    /' "$edges.loop"
    problems=$((problems + 1))
fi
rm -f "$edges.loop"

# The ten windows, each as its global instance and its class.
WINDOWS=(mw:Tmw exps_h:Texps_h DialogBox:TDialogBox using_h:Tusing_h zw:Tzw cw:Tcw Fv:TFv
    Exit_W:TExit_W db1:Tdb1 db2:Tdb2)
TIES_WINDOWS=main/startup.cpp

# A source file without its strings and comments.
code_of() {
    perl -0777 -pe 's{"(?:\\.|[^"\\\n])*"}{""}g; s{/\*.*?\*/}{}gs; s{//[^\n]*}{}g' "$1"
}

echo "windows named by each source file (outside comments and strings):"
while IFS= read -r file; do
    code=$(code_of "$file")
    named=()
    for window in "${WINDOWS[@]}"; do
        if grep -qwE "${window%:*}|${window#*:}" <<<"$code"; then named+=("${window%:*}"); fi
    done
    ((${#named[@]})) || continue
    echo "  $file: ${named[*]}"
    if ((${#named[@]} > 1)) && [[ $file != "$TIES_WINDOWS" ]]; then
        echo "  WRONG: $file names ${#named[@]} windows; only $TIES_WINDOWS ties windows together"
        problems=$((problems + 1))
    fi
done < <(git ls-files --cached --others --exclude-standard -- \
    'engine/*.cpp' 'engine/*.h' 'lists/*.cpp' 'lists/*.h' 'resources/*.cpp' 'resources/*.h' \
    'windows/*.cpp' 'windows/*.h' 'main/*.cpp' 'main/*.h' 2>/dev/null ||
    find engine lists resources windows main -name '*.cpp' -o -name '*.h')

if ((problems)); then
    echo "check_layers: $problems problem(s): includes against the layers or windows named together"
    exit 1
fi
echo "check_layers: every include points down; no cycle between folders; only" \
    "$TIES_WINDOWS names two windows together"

#!/usr/bin/env bash
# Checks the include graph of the source folders against their layers, from the bottom up:
#   engine  <-  lists, resources  <-  windows/rules  <-  windows  <-  lists/ui  <-  main
# A file may include its own folder and any folder of a lower layer, never one of its own layer
# or above; no file of windows/ or lists/ui/ includes the main window (main/main_mw.h); and the
# folders include each other without a cycle. bench/, fuzz/, packaging/ and tests/ stand on top
# and may use any folder. Prints every include between two folders, then what is wrong, if
# anything.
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

if ((problems)); then
    echo "check_layers: $problems include(s) against the layers"
    exit 1
fi
echo "check_layers: every include points down; no cycle between folders"

#!/usr/bin/env bash
# Builds Plotaris and starts it. Installs only what the program needs, no test tools.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh" --program
exec "${PLOTARIS_BUILD_DIR:-$ROOT/build}/main/plotaris"

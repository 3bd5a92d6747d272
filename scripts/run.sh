#!/usr/bin/env bash
# Builds Plotaris and starts it.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh"
exec "${PLOTARIS_BUILD_DIR:-$ROOT/build}/main/plotaris"

#!/usr/bin/env bash
# Builds Plotaris and runs every test. Fails when any test fails.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh"
ctest --test-dir "${PLOTARIS_BUILD_DIR:-$ROOT/build}" --output-on-failure --timeout 600
"$ROOT/scripts/fuzz.sh"

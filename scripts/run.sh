#!/usr/bin/env bash
# Builds the program and starts it; an argument names a label file to open.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh"
exec "$ROOT/build/src/app/qorv95" "$@"

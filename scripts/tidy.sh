#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over every source file of src/, using the
# compile commands of a build folder (default build/, configured if missing).
# Exit 1 on any finding. Extra arguments go to clang-tidy, e.g. --fix.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${QORV_TIDY_BUILD:-$ROOT/build}"
command -v run-clang-tidy >/dev/null || { echo "run-clang-tidy is not installed (Debian: clang-tidy)" >&2; exit 2; }

if [[ ! -f "$BUILD/compile_commands.json" ]]; then
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# moc and rcc output, and the generated version header, must exist first.
cmake --build "$BUILD" -j "${QORV_JOBS:-4}" --target qorv95 qorv95-batch >/dev/null

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# Only the files of src/, not the generated ones in the build folder.
status=0
run-clang-tidy -p "$BUILD" -j "${QORV_JOBS:-4}" -quiet "$@" "^$ROOT/src/" 2>&1 |
    sed 's/\x1b\[[0-9;]*m//g' >"$log" || status=$?
if [[ $status -eq 0 ]] && ! grep -q -E '(warning|error): ' "$log"; then
    echo "clang-tidy: no findings in src/"
    exit 0
fi
grep -E '(warning|error): ' -A 3 "$log" | grep -v '^[0-9]* warnings* generated' || cat "$log"
echo "clang-tidy found the above (fix it, or NOLINT(check) with the reason)"
exit 1

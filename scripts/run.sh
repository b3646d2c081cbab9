#!/usr/bin/env bash
# Builds the two programs into build-run/ and starts the label maker; an
# argument names a label file to open. The tests build elsewhere (build/).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-run"
BIN="$BUILD/src/app/qorv95"
STAMP="$BUILD/.built"

"$ROOT/scripts/setup.sh"

# Nothing changed since the last good build: start at once, without asking
# cmake and make (their up-to-date check alone takes seconds).
if [[ -f "$STAMP" && -x "$BIN" && -z "${QORV_CMAKE_ARGS:-}" ]] &&
    [[ -z "$(find "$ROOT/CMakeLists.txt" "$ROOT/cmake" "$ROOT/src" "$ROOT/resources" \
        "$ROOT/translations" \
        -newer "$STAMP" -print -quit 2>/dev/null)" ]]; then
    exec "$BIN" "$@"
fi

if [[ ! -f "$BUILD/CMakeCache.txt" || -n "${QORV_CMAKE_ARGS:-}" ]]; then
    # shellcheck disable=SC2086 # QORV_CMAKE_ARGS is a list of words
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQORV_BUILD_TESTS=OFF -DQORV_BUILD_BENCH=OFF ${QORV_CMAKE_ARGS:-}
fi
# The stamp takes the time before the build, so an edit made during it counts.
rm -f "$STAMP"
touch "$STAMP.new"
cmake --build "$BUILD" -j "${QORV_JOBS:-$(nproc)}" --target qorv95 qorv95-batch
mv "$STAMP.new" "$STAMP"
exec "$BIN" "$@"

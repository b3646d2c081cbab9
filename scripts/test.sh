#!/usr/bin/env bash
# Builds everything and runs every test: once under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets for a fixed budget, then the
# whole suite on the normal build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
JOBS="$(nproc)"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$ROOT" -B "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DQORV_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake --build "$ROOT/build-asan" -j "$JOBS"
(cd "$ROOT/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$JOBS")

echo "== fuzzing the readers for ${QORV_FUZZ_SECONDS:=60} s each"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$ROOT/build-fuzz" -DQORV_BUILD_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$ROOT/build-fuzz" -j "$JOBS"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for target in "$ROOT"/build-fuzz/fuzz/fuzz_*; do
    [[ -x "$target" && -f "$target" ]] || continue
    name="$(basename "$target")"
    mkdir -p "$work/$name"
    echo "-- $name"
    cp "$ROOT"/tests/fixtures/* "$work/$name/"
    (cd "$work" && "$target" -max_total_time="$QORV_FUZZ_SECONDS" -rss_limit_mb=2048 -print_final_stats=1 \
        "$work/$name" 2>&1 | grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)' || true)
    if compgen -G "$work/crash-*" > /dev/null || compgen -G "$work/leak-*" > /dev/null \
        || compgen -G "$work/timeout-*" > /dev/null; then
        echo "$name found a failing input:"; ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* 2>/dev/null
        exit 1
    fi
done

echo "== tests"
cd "$ROOT/build"
ctest --output-on-failure -j "$JOBS"

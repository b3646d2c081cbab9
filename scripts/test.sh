#!/usr/bin/env bash
# Builds everything and runs every check: the layout of the code, the tests
# once under AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets
# for a fixed budget, clang-tidy, then the whole suite on the normal build
# (warnings are errors there).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh" --test
export QT_QPA_PLATFORM=offscreen
JOBS="${QORV_JOBS:-$(nproc)}"

echo "== layout (scripts/format.sh)"
"$ROOT/scripts/format.sh"

# shellcheck disable=SC2086 # QORV_CMAKE_ARGS is a list of words
cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORV_WERROR=ON ${QORV_CMAKE_ARGS:-}
cmake --build "$ROOT/build" -j "$JOBS"

# A real print queue for the printing test: a cups-pdf queue on a cupsd of
# our own when none runs. Without root or CUPS the test skips itself. The
# queue's name is this run's own, so two runs at once leave each other alone.
QUEUE="Qorv95-PDF-$$-${RANDOM}"
cupsd_pid=""
queue_added=""
cleanup() {
    if [[ -n "$queue_added" ]]; then lpadmin -x "$QUEUE" 2>/dev/null || true; fi
    if [[ -n "$cupsd_pid" ]]; then kill "$cupsd_pid" 2>/dev/null || true; wait "$cupsd_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
if [[ $(id -u) -eq 0 ]] && command -v cupsd >/dev/null && command -v lpadmin >/dev/null; then
    if ! lpstat -r 2>/dev/null | grep -q '^scheduler is running'; then
        mkdir -p /run/cups
        cupsd -f &
        cupsd_pid=$!
        for _ in $(seq 1 50); do
            lpstat -r 2>/dev/null | grep -q '^scheduler is running' && break
            sleep 0.2
        done
    fi
    if ! lpstat -p "$QUEUE" >/dev/null 2>&1; then
        lpadmin -p "$QUEUE" -v cups-pdf:/ -E -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null &&
            queue_added=1
    fi
    # Where cups-pdf puts the jobs of this user.
    out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | head -n 1)
    out=${out:-'${HOME}/PDF'}
    export QORV_CUPS_QUEUE="$QUEUE"
    export QORV_CUPS_PDF_DIR="${out//'${HOME}'/$HOME}"
fi

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$ROOT" -B "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DQORV_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake --build "$ROOT/build-asan" -j "$JOBS"
(cd "$ROOT/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$JOBS" -LE packaging)

echo "== fuzzing the readers for ${QORV_FUZZ_SECONDS:=60} s each"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$ROOT/build-fuzz" -DQORV_BUILD_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$ROOT/build-fuzz" -j "$JOBS"
work="$(mktemp -d)"
trap 'rm -rf "$work"; cleanup' EXIT
for target in "$ROOT"/build-fuzz/fuzz/fuzz_*; do
    [[ -x "$target" && -f "$target" ]] || continue
    name="$(basename "$target")"
    mkdir -p "$work/$name"
    echo "-- $name"
    # Small seeds only: large binary fixtures (databases, audio) slow every run down.
    find "$ROOT/tests/fixtures" -type f -size -64k -exec cp {} "$work/$name/" \;
    extra=()
    if [[ "$name" == fuzz_tracks ]]; then
        # A MusicBrainz file may nest as deep as its 16 MiB allow: seeds of
        # 500,000 levels (the first byte picks the reader: 4 JSON, 5 XML),
        # and room for inputs as large as the readers take.
        { printf 5; printf '<medium>%.0s' {1..500000}; } > "$work/$name/deep-xml"
        { printf 4; printf '[%.0s' {1..500000}; } > "$work/$name/deep-json"
        extra=(-max_len=$((16 * 1024 * 1024 + 1)))
    fi
    (cd "$work" && "$target" -max_total_time="$QORV_FUZZ_SECONDS" -rss_limit_mb=2048 -print_final_stats=1 \
        "${extra[@]}" "$work/$name" 2>&1 | grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)' || true)
    if compgen -G "$work/crash-*" > /dev/null || compgen -G "$work/leak-*" > /dev/null \
        || compgen -G "$work/timeout-*" > /dev/null; then
        echo "$name found a failing input:"; ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* 2>/dev/null
        exit 1
    fi
done

echo "== clang-tidy on src/ (scripts/tidy.sh)"
QORV_JOBS="$JOBS" "$ROOT/scripts/tidy.sh"

echo "== tests (the desktop files, metainfo, manual pages and the .deb among them)"
cd "$ROOT/build"
ctest --output-on-failure -j "$JOBS"

#!/usr/bin/env bash
# Start-up to a mapped and painted window, peak memory then, and the quit,
# under Xvfb: qorv95 with a label file against glabels-3 with the same label
# as its own document and against a trivial Qt Widgets window
# (build/bench/trivial_window: a menu and a line of Japanese text), each
# measured the same way, in paired rounds; and qorv95's first run (a HOME
# made empty again before it) against the later ones.
#
# build/bench/xstartwatch starts each program and waits on the X server's own
# events (no polling): the MapNotify of its first top-level window (the server
# sends the first Expose in the same step), then the first drawing the program
# does into it after that Expose (DAMAGE). Then it asks the window to close as
# a window manager would, confirms a dialog that opens on the way with Return,
# and times until the process has exited.
# Usage: bench/startup_time.sh [RUNS]   (needs xvfb, glabels, bc; build with libxdamage-dev, libxtst-dev;
# BUILD=build-rel for another build folder)
set -euo pipefail
export LC_NUMERIC=C
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${1:-10}"
BUILD="$ROOT/${BUILD:-build}"
QORV="$BUILD/src/app/qorv95"
WATCH="$BUILD/bench/xstartwatch"
TRIVIAL="$BUILD/bench/trivial_window"
PEERS="${BENCH_PEERS:-$ROOT/../shared/bench-peers}"
[[ -d "$PEERS" ]] || PEERS="$ROOT/../../shared/bench-peers"  # from a worktree
[[ -x "$QORV" && -x "$WATCH" && -x "$TRIVIAL" ]] || { echo "build first (xstartwatch needs libxdamage-dev and libxtst-dev)" >&2; exit 1; }

work="$(mktemp -d)"
mkdir -p "$work/home"
# Copies: quitting writes backup.mdc next to the label file.
cp "$PEERS/label_20.mdc" "$PEERS/insert_20.glabels" "$work/"

# Xvfb names its display on fd 3 once it accepts clients.
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r _ xvfb <&3
read -r num <&3
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=":$num" HOME="$work/home"
unset QT_QPA_PLATFORM

have_glabels=0
command -v glabels-3 >/dev/null && have_glabels=1

# One start: "map_us paint_us peak_kib quit_us".
one() { (cd "$work" && "$WATCH" "$@"); }

# A first run: a HOME of its own, made empty again each round.
first() { rm -rf "$work/first" && mkdir "$work/first" && HOME="$work/first" one "$@"; }

q_rows=() g_rows=() t_rows=() f_rows=()
for ((i = 0; i < RUNS; i++)); do
    q_rows+=("$(one "$QORV" "$work/label_20.mdc")")
    t_rows+=("$(one "$TRIVIAL")")
    f_rows+=("$(first "$QORV" "$work/label_20.mdc")")
    ((have_glabels)) && g_rows+=("$(one glabels-3 "$work/insert_20.glabels")")
done

median() { sort -g | awk '{a[NR]=$1} END {printf "%.4f\n", (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
col() { local n="$1"; shift; printf '%s\n' "$@" | awk -v n="$n" '{print $n}'; }
ms() { printf '%.1f' "$(echo "$1 / 1000" | bc -l)"; }
mib() { printf '%.1f' "$(echo "$1 / 1024" | bc -l)"; }

printf '%-10s %10s %10s %10s %10s   (medians of %d runs)\n' program "mapped ms" "painted ms" "peak MiB" "quit ms" "$RUNS"
row() {
    local name="$1"; shift
    printf '%-10s %10s %10s %10s %10s\n' "$name" "$(ms "$(col 1 "$@" | median)")" "$(ms "$(col 2 "$@" | median)")" \
        "$(mib "$(col 3 "$@" | median)")" "$(ms "$(col 4 "$@" | median)")"
}
row qorv95 "${q_rows[@]}"
row "first run" "${f_rows[@]}"
row trivial "${t_rows[@]}"
# Per round (paired), then the median.
against() {  # column, rows of one, rows of the other: the ratio one / other
    local n="$1"
    for ((i = 0; i < RUNS; i++)); do
        echo "$(col "$n" "${rows_a[i]}") / $(col "$n" "${rows_b[i]}")" | bc -l
    done | median
}
rows_a=("${f_rows[@]}") rows_b=("${q_rows[@]}")
printf 'qorv95 first run / later run: painted %.2f×\n' "$(against 2)"
rows_a=("${q_rows[@]}") rows_b=("${t_rows[@]}")
printf 'qorv95 / trivial window: painted %.2f×, peak memory %.3f× (%s MiB against %s MiB)\n' "$(against 2)" \
    "$(against 3)" "$(mib "$(col 3 "${q_rows[@]}" | median)")" "$(mib "$(col 3 "${t_rows[@]}" | median)")"
if ((have_glabels)); then
    row glabels-3 "${g_rows[@]}"
    # Ratios per round (paired), then their median.
    ratio() {
        for ((i = 0; i < RUNS; i++)); do
            echo "$(col "$1" "${g_rows[i]}") / $(col "$1" "${q_rows[i]}")" | bc -l
        done | median
    }
    printf 'glabels-3 / qorv95: painted %.1f×, quit %.1f×, peak memory %.1f×\n' "$(ratio 2)" "$(ratio 4)" "$(ratio 3)"
fi

#!/usr/bin/env bash
# The same label job rendered to PDF by qorv95-batch, gLabels and cdlabelgen,
# timed side by side with hyperfine, then the peak memory of each.
# Usage: bench/compare_peers.sh [20|2000]   (needs hyperfine, glabels, cdlabelgen, ghostscript)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
N="${1:-20}"
PEERS="${BENCH_PEERS:-$ROOT/../shared/bench-peers}"
[[ -d "$PEERS" ]] || PEERS="$ROOT/../../shared/bench-peers"  # from a worktree
BATCH="$ROOT/build/src/app/qorv95-batch"
[[ -x "$BATCH" ]] || { echo "build first: scripts/test.sh" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
cp "$PEERS/label_$N.mdc" "$PEERS/insert_$N.glabels" "$PEERS/tracks_$N.txt" "$work/"
cd "$work"
export HOME="$work/home"

qorv="$BATCH pdf label_$N.mdc q.pdf"
glabels="glabels-3-batch -o g.pdf insert_$N.glabels"
cdlabel="cdlabelgen -c 真夜中のミニディスク -s 'Midnight MiniDisc Mix Vol.1' -f tracks_$N.txt -D | ps2pdf - c.pdf"

# Through the shell for all three, since the cdlabelgen job is a pipe.
hyperfine --warmup 2 --runs "${RUNS:-15}" -n qorv95-batch "$qorv" -n glabels-3-batch "$glabels" \
    -n "cdlabelgen+ps2pdf" "$cdlabel"

peak() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1; }
echo "peak resident memory (MiB):"
printf '  qorv95-batch       %6.1f\n' "$(echo "$(peak $BATCH pdf "label_$N.mdc" q.pdf) / 1024" | bc -l)"
printf '  glabels-3-batch    %6.1f\n' "$(echo "$(peak glabels-3-batch -o g.pdf "insert_$N.glabels") / 1024" | bc -l)"
cd_kib=$(peak cdlabelgen -c 真夜中のミニディスク -s 'Midnight MiniDisc Mix Vol.1' -f "tracks_$N.txt" -D -o c.ps)
ps_kib=$(peak ps2pdf c.ps c.pdf)
printf '  cdlabelgen         %6.1f  + ps2pdf %6.1f\n' "$(echo "$cd_kib / 1024" | bc -l)" "$(echo "$ps_kib / 1024" | bc -l)"

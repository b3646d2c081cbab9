#!/usr/bin/env bash
# The same label job rendered to PDF by qorv95-batch, gLabels and cdlabelgen,
# in paired rounds (each round runs all three, in turn order), so that a
# shared machine's load falls on all of them alike; the figures are medians
# and the ratios medians of the per-round ratios. Then 50 labels in one
# qorv95-batch run against one, a user's first run (an empty HOME, no
# font-folder record yet) against a later one, and the peak memory of each program.
# Usage: bench/compare_peers.sh [20|2000|20000]   (RUNS=10 rounds; needs hyperfine's
# peers glabels, cdlabelgen, ghostscript, and bc, python3; BUILD=build-rel for another build folder)
set -euo pipefail
export LC_NUMERIC=C
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
N="${1:-20}"
RUNS="${RUNS:-10}"
PEERS="${BENCH_PEERS:-$ROOT/../shared/bench-peers}"
[[ -d "$PEERS" ]] || PEERS="$ROOT/../../shared/bench-peers"  # from a worktree
BATCH="$ROOT/${BUILD:-build}/src/batch/qorv95-batch"
[[ -x "$BATCH" ]] || { echo "build first: scripts/test.sh" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/out"
cd "$work"
export HOME="$work/home"

if [[ -f "$PEERS/label_$N.mdc" ]]; then
    cp "$PEERS/label_$N.mdc" "$PEERS/insert_$N.glabels" "$PEERS/tracks_$N.txt" .
else
    # Other track counts: the 2,000-track job with its titles repeated.
    python3 - "$PEERS" "$N" <<'EOF'
import html, re, sys
peers, n = sys.argv[1], int(sys.argv[2])
titles = [l.split(' ', 1)[1] for l in open(f'{peers}/tracks_2000.txt', encoding='utf-8').read().splitlines()]
width = max(4, len(str(n)))
lines = [f'{i + 1:0{width}d} {titles[i % len(titles)]}' for i in range(n)]
open(f'tracks_{n}.txt', 'w', encoding='utf-8').write('\n'.join(lines) + '\n')
label = open(f'{peers}/label_2000.mdc', 'rb').read().decode('cp932')
label = re.sub(r'"0001 [^"]*"', lambda m: '"' + '\r\n'.join(lines) + '"', label, count=1)
open(f'label_{n}.mdc', 'wb').write(label.encode('cp932'))
doc = open(f'{peers}/insert_2000.glabels', encoding='utf-8').read()
doc = re.sub(r'>0001 [^<]*(<NL/>[^<]*)*<', lambda m: '>' + '<NL/>'.join(html.escape(l) for l in lines) + '<', doc, count=1)
open(f'insert_{n}.glabels', 'w', encoding='utf-8').write(doc)
EOF
fi
for i in $(seq 50); do cp "label_$N.mdc" "out/L$i.mdc"; done

names=(qorv95-batch glabels-3-batch "cdlabelgen+ps2pdf" "qorv95-batch ×50" "" "qorv95-batch, first")  # by the index of cmds
cmds=(
    "$BATCH pdf label_$N.mdc q.pdf"
    "glabels-3-batch -o g.pdf insert_$N.glabels"
    "cdlabelgen -c 真夜中のミニディスク -s 'Midnight MiniDisc Mix Vol.1' -f tracks_$N.txt -D | ps2pdf - c.pdf"
    "$BATCH pdf out/L*.mdc -d out"
    "true"  # the shell alone: its start is in every job's time
    # A first run in a HOME made empty again, and a later run after the same steps.
    "rm -rf first && mkdir first && HOME=\"\$PWD/first\" $BATCH pdf label_$N.mdc q.pdf"
    "rm -rf later && mkdir later && $BATCH pdf label_$N.mdc q.pdf"
)
shell=4
first=5
later=6
# One run of a job, in µs, through the shell for all (the cdlabelgen job is a pipe).
one() {
    local t0=$EPOCHREALTIME
    sh -c "$1" >/dev/null 2>&1 || { echo "failed: $1" >&2; exit 1; }
    local t1=$EPOCHREALTIME
    echo $(( (${t1/./} - ${t0/./}) ))
}
for c in "${cmds[@]}"; do one "$c" >/dev/null; done  # warm the caches
declare -A t
for ((r = 0; r < RUNS; r++)); do
    for ((k = 0; k < ${#cmds[@]}; k++)); do
        j=$(( (k + r) % ${#cmds[@]} ))
        t[$j,$r]=$(one "${cmds[j]}")
    done
done

median() { sort -g | awk '{a[NR]=$1} END {printf "%.4f\n", (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
# Each job's time in a round without the shell's start in that round, as
# hyperfine takes it off (the cdlabelgen job needs the shell for its pipe).
net() { local v=$(( ${t[$1,$2]} - ${t[$shell,$2]} )); echo $(( v > 1 ? v : 1 )); }
times() { for ((r = 0; r < RUNS; r++)); do net "$1" "$r"; done; }
ratio() { for ((r = 0; r < RUNS; r++)); do echo "$(net "$1" "$r") / $(net 0 "$r")" | bc -l; done | median; }
rawratio() { for ((r = 0; r < RUNS; r++)); do echo "${t[$1,$r]} / ${t[0,$r]}" | bc -l; done | median; }
# The first run against the later one of the same round, both with the shell and the steps before.
firstratio() { for ((r = 0; r < RUNS; r++)); do echo "${t[$first,$r]} / ${t[$later,$r]}" | bc -l; done | median; }

shell_ms=$(printf '%.1f' "$(echo "$(for ((r = 0; r < RUNS; r++)); do echo "${t[$shell,$r]}"; done | median) / 1000" | bc -l)")
echo "$N tracks, $RUNS paired rounds (medians; the shell's start, $shell_ms ms, taken off every job):"
printf '  %-20s %10s %22s %18s\n' job "ms" "against qorv95-batch" "shell included"
for ((j = 0; j < ${#names[@]}; j++)); do
    ((j == shell)) && continue
    ms=$(printf '%.1f' "$(echo "$(times $j | median) / 1000" | bc -l)")
    if ((j == 0)); then rel="—"; raw="—"
    elif ((j == 3)); then rel=$(printf '%.1f× the time of one' "$(ratio $j)"); raw=$(printf '%.1f×' "$(rawratio $j)")
    elif ((j == first)); then rel=$(printf '%.2f× a later run' "$(firstratio)"); raw="—"
    else rel=$(printf '%.1f× slower' "$(ratio $j)"); raw=$(printf '%.1f× slower' "$(rawratio $j)")
    fi
    printf '  %-20s %10s %22s %18s\n' "${names[j]}" "$ms" "$rel" "$raw"
done

peak() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1; }
echo "peak resident memory (MiB):"
printf '  qorv95-batch       %6.1f\n' "$(echo "$(peak "$BATCH" pdf "label_$N.mdc" q.pdf) / 1024" | bc -l)"
printf '  qorv95-batch ×50   %6.1f\n' "$(echo "$(peak "$BATCH" pdf out/L*.mdc -d out) / 1024" | bc -l)"
printf '  glabels-3-batch    %6.1f\n' "$(echo "$(peak glabels-3-batch -o g.pdf "insert_$N.glabels") / 1024" | bc -l)"
cd_kib=$(peak cdlabelgen -c 真夜中のミニディスク -s 'Midnight MiniDisc Mix Vol.1' -f "tracks_$N.txt" -D -o c.ps)
ps_kib=$(peak ps2pdf c.ps c.pdf)
printf '  cdlabelgen         %6.1f  + ps2pdf %6.1f\n' "$(echo "$cd_kib / 1024" | bc -l)" "$(echo "$ps_kib / 1024" | bc -l)"

#!/usr/bin/env bash
# Time from starting a program under Xvfb to its first visible window, and its
# peak memory then: qorv95 against glabels-3 on the same server.
# Usage: bench/startup_time.sh [RUNS]   (needs xvfb, xdotool, glabels)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${1:-10}"
QORV="$ROOT/build/src/app/qorv95"
[[ -x "$QORV" ]] || { echo "build first: scripts/run.sh or scripts/test.sh" >&2; exit 1; }

display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
home="$(mktemp -d)"
trap 'kill $xvfb 2>/dev/null; rm -rf "$home"' EXIT
export DISPLAY="$display"
unset QT_QPA_PLATFORM
sleep 1

# Prints "seconds peak_kib" for one start of the command.
one_start() {
    local start end pid hwm
    start=$(date +%s%N)
    HOME="$home" "$@" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || { echo "exited before showing a window" >&2; return 1; }
        sleep 0.002
    done
    end=$(date +%s%N)
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
    echo "$(( (end - start) / 1000 )) $hwm"
}

report() {
    local name="$1"; shift
    local times=() mems=()
    for ((i = 0; i < RUNS; i++)); do
        read -r us kib < <(one_start "$@")
        times+=("$us"); mems+=("$kib")
    done
    local median_us median_kib
    median_us=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    median_kib=$(printf '%s\n' "${mems[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    printf '%-10s start-up to visible window: median %7.1f ms over %d runs; peak memory %6.1f MiB\n' \
        "$name" "$(echo "$median_us / 1000" | bc -l)" "$RUNS" "$(echo "$median_kib / 1024" | bc -l)"
}

PEERS="${BENCH_PEERS:-$ROOT/../shared/bench-peers}"
if [[ -f "$PEERS/label_20.mdc" ]]; then report qorv95 "$QORV" "$PEERS/label_20.mdc"; else report qorv95 "$QORV"; fi
if command -v glabels-3 >/dev/null; then
    report glabels-3 glabels-3
fi

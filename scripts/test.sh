#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen

# A real print queue for the printing test: a cups-pdf queue on a cupsd of
# our own when none runs. Without root or CUPS the test skips itself.
QUEUE=Qorv95-PDF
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
cd "$ROOT/build"
ctest --output-on-failure -j "$(nproc)"

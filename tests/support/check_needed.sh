#!/usr/bin/env bash
# Fails when a program names a library of the modules among the libraries it
# needs at start (ELF DT_NEEDED): libcups, TagLib, libcue, libcdio, libdiscid, Qt Network; for the batch tool
# (the second program) also Qt Sql and SQLite.
set -euo pipefail
command -v readelf >/dev/null || { echo "SKIP: readelf is not installed"; exit 77; }
status=0
check() {
    local program="$1" pattern="$2"
    local found
    found="$(readelf -d "$program" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | grep -E "$pattern" || true)"
    if [[ -n "$found" ]]; then
        echo "FAIL: $(basename "$program") needs $(echo "$found" | tr '\n' ' ')"
        status=1
    fi
}
check "$1" '^lib(cups|tag|cue|uchardet|cdio|discid|Qt6Network)\.'
check "$2" '^lib(cups|tag|cue|uchardet|cdio|discid|Qt6Network|Qt6Sql|sqlite3)\.'
exit $status

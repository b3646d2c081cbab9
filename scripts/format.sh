#!/usr/bin/env bash
# Checks the layout of every C++ file of the repository against .clang-format;
# --fix rewrites the files instead. Exit 1 in check mode when a file differs.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

mode=check
case "${1:-}" in
    "" | --check) ;;
    --fix) mode=fix ;;
    *) echo "usage: scripts/format.sh [--check | --fix]" >&2; exit 2 ;;
esac

CLANG_FORMAT="${CLANG_FORMAT:-clang-format}"
command -v "$CLANG_FORMAT" >/dev/null || { echo "$CLANG_FORMAT is not installed (Debian: clang-format)" >&2; exit 2; }

command -v git >/dev/null || { echo "git is not installed (Debian: git)" >&2; exit 2; }
# Tracked and new files alike, so a file not yet added is checked too.
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u)
# No file at all means git listed nothing (not a clone, or it failed): checking
# nothing is no pass.
((${#files[@]})) || { echo "no C++ files listed by git ls-files in $ROOT" >&2; exit 2; }

if [[ "$mode" == fix ]]; then
    printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "${QORV_JOBS:-4}" "$CLANG_FORMAT" -i
    echo "formatted ${#files[@]} files"
    exit 0
fi

bad=()
for f in "${files[@]}"; do
    [[ -f "$f" ]] || continue
    "$CLANG_FORMAT" --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if ((${#bad[@]})); then
    echo "These files differ from .clang-format (run scripts/format.sh --fix):"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "${#files[@]} files formatted as .clang-format says"

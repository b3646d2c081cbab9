#!/usr/bin/env bash
# scripts/format.sh outside a git clone (or without git) lists no file: that is
# a failure, not "every file formatted".
set -uo pipefail
SOURCE="$1"
command -v clang-format >/dev/null || { echo "SKIP: clang-format is not installed"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$SOURCE/scripts/format.sh" "$work/scripts/"
printf 'int main() { return 0; }\n' >"$work/main.cpp"
output="$(cd "$work" && GIT_CEILING_DIRECTORIES="$work/.." scripts/format.sh 2>&1)"
status=$?
echo "$output"
[[ $status -ne 0 ]] || { echo "FAIL: format.sh passed without checking a file"; exit 1; }
echo "format.sh refuses to pass on an empty file list (exit $status)"

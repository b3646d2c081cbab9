#!/usr/bin/env bash
# Builds the Debian package with cpack into a scratch folder and runs lintian
# on it, pedantic and experimental tags included: an error or a warning fails.
set -euo pipefail
BUILD="$1"
for tool in cpack lintian dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
debs=("$work"/pkg/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "FAIL: cpack made no single .deb"; exit 1; }
# Run as root, lintian warns that it should not be; that is not the package's fault.
lintian -EvIL +pedantic --no-tag-display-limit "${debs[0]}" 2>&1 | grep -v '^N: ' | tee "$work/lintian.txt" || true
if grep -E '^[EW]: ' "$work/lintian.txt"; then
    echo "FAIL: lintian reports errors or warnings"
    exit 1
fi
echo "lintian: no error and no warning"

#!/usr/bin/env bash
# Prints the library part of the package's Depends: dpkg-shlibdeps over the
# programs and modules of a build folder, leaving out the packages of libraries
# a file needs only by name (the batch tool names some for the dynamic
# linker's lookup order, cmake/LoaderScope.cmake) and uses no symbol of.
set -euo pipefail
BUILD="$1"
files=("$BUILD/src/app/qorv95" "$BUILD/src/batch/qorv95-batch")
for module in "$BUILD"/lib/qorv95/*.so; do
    [[ -f "$module" ]] && files+=("$module")
done
owner() {  # the package of a library file; merged /usr makes either name the one dpkg knows
    local path="$1" alt
    alt="$(readlink -f "$path")"
    for p in "$path" "$alt" "${path#/usr}" "/usr$path" "${alt#/usr}" "/usr$alt"; do
        dpkg-query -S "$p" 2>/dev/null | sed -n '1s/:.*//p' | grep . && return 0
    done
    return 1
}
declare -A used unused
for file in "${files[@]}"; do
    undefined="$(nm -D --undefined-only --without-symbol-versions "$file" | awk '{ print $NF }' | sort -u)"
    while read -r soname path; do
        [[ -n "$path" && -f "$path" ]] || continue
        pkg="$(owner "$path")" || continue
        defined="$(nm -D --defined-only --without-symbol-versions "$path" | awk '{ print $NF }' | sort -u)"
        if [[ -n "$(comm -12 <(echo "$undefined") <(echo "$defined") | head -1)" ]]; then
            used[$pkg]=1
        else
            unused[$pkg]=1
        fi
    done < <(ldd "$file" | awk -v needed="$(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')" \
        'BEGIN { n = split(needed, a, " "); for (i = 1; i <= n; i++) want[a[i]] = 1 } $2 == "=>" && ($1 in want) { print $1, $3 }')
done
excluded=()
for pkg in "${!unused[@]}"; do
    [[ -n "${used[$pkg]:-}" ]] || excluded+=("-x$pkg")
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/debian"
touch "$work/debian/control"
(cd "$work" && dpkg-shlibdeps -O "${excluded[@]}" "${files[@]}" 2>/dev/null) | sed -n 's/^shlibs:Depends=//p'

#!/usr/bin/env bash
# Installs the missing Debian packages: those of scripts/packages-build.txt,
# and with --test those of scripts/packages-test.txt as well.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

lists=("$ROOT/scripts/packages-build.txt")
[[ "${1:-}" == "--test" ]] && lists+=("$ROOT/scripts/packages-test.txt")

wanted=()
for list in "${lists[@]}"; do
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        wanted+=("$pkg")
    done < "$list"
done

# One dpkg-query for the whole list; a package it does not know is missing too.
declare -A installed=()
while read -r pkg status; do
    [[ "$status" == "install ok installed" ]] && installed["${pkg%%:*}"]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for pkg in "${wanted[@]}"; do
    [[ -n "${installed[$pkg]:-}" ]] || missing+=("$pkg")
done
if ((${#missing[@]})); then
    if [[ $(id -u) -eq 0 ]]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get -o DPkg::Lock::Timeout=600 update -q
        apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
    else
        echo "Missing packages. Run this, then start again:"
        echo "  sudo apt-get install ${missing[*]}"
        exit 1
    fi
fi

# The font dialog tests run under a Japanese locale as well, the number and
# file tests under a comma-decimal one (de_DE) and one whose case rules differ
# (tr_TR: "I" lowers to a dotless i).
if [[ "${1:-}" == "--test" ]]; then
    needed=()
    for loc in ja_JP de_DE tr_TR; do
        locale -a 2>/dev/null | grep -qi "^${loc}\.utf-\?8$" || needed+=("$loc")
    done
    if ((${#needed[@]})); then
        if [[ $(id -u) -eq 0 ]]; then
            for loc in "${needed[@]}"; do
                grep -q "^${loc}.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null || echo "${loc}.UTF-8 UTF-8" >> /etc/locale.gen
            done
            locale-gen
        else
            echo "Missing locales: ${needed[*]} (sudo locale-gen after enabling their .UTF-8 in /etc/locale.gen)."
        fi
    fi
fi

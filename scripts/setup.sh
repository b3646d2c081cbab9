#!/usr/bin/env bash
# Shared set-up: install the missing Debian packages, configure and build into build/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

missing=()
while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done < "$ROOT/scripts/packages.txt"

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

# The font dialog tests run under a Japanese locale as well.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
    if [[ $(id -u) -eq 0 ]]; then
        grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
        locale-gen
    else
        echo "The ja_JP.UTF-8 locale is missing (sudo locale-gen after enabling it in /etc/locale.gen)."
    fi
fi

cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${QORV_CMAKE_ARGS:-}
cmake --build "$ROOT/build" -j "$(nproc)"

#!/usr/bin/env bash
# Builds the Debian package with cpack into a scratch folder and checks its
# dependencies and that it holds exactly what `cmake --install` installs.
set -euo pipefail
BUILD="$1"
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/root" cmake --install "$BUILD" --prefix /usr >/dev/null
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
debs=("$work"/pkg/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "FAIL: cpack made no single .deb"; exit 1; }
deb="${debs[0]}"
dpkg-deb -I "$deb"

depends="$(dpkg-deb -f "$deb" Depends)"
names="$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')"
# From dpkg-shlibdeps (the linked libraries) and from the list of run-time packages.
for pkg in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6sql6 \
    qt6-qpa-plugins libqt6sql6-sqlite fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation; do
    grep -Fxq "$pkg" <<<"$names" || { echo "FAIL: Depends lacks $pkg"; exit 1; }
done
for pkg in mdbtools fonts-noto-cjk; do
    grep -qw "$pkg" <<<"$(dpkg-deb -f "$deb" Recommends)" || { echo "FAIL: Recommends lacks $pkg"; exit 1; }
done
grep -qw cups <<<"$(dpkg-deb -f "$deb" Suggests)" || { echo "FAIL: Suggests lacks cups"; exit 1; }
# Libraries the batch tool names only for the loader's lookup order, whose
# symbols no file of the package uses itself, are no dependency of it.
for pkg in libicu72 libdbus-1-3 libsystemd0 libharfbuzz0b libzstd1 libb2-1 libmd0 liblzma5 libdouble-conversion3; do
    ! grep -Fxq "$pkg" <<<"$names" || { echo "FAIL: Depends names $pkg, which no file uses itself"; exit 1; }
done
# The version of the newest section of CHANGELOG.md, with its Debian revision.
newest="$(sed -n 's/^## \([0-9][0-9.]*\) .*/\1/p' "$(dirname "$0")/../../CHANGELOG.md" | head -1)"
[[ "$(dpkg-deb -f "$deb" Version)" == "$newest-"[0-9]* ]] ||
    { echo "FAIL: version $(dpkg-deb -f "$deb" Version) is not $newest-N"; exit 1; }
[[ "$(dpkg-deb -f "$deb" Maintainer)" == *"<"*"@"*">" ]] || { echo "FAIL: Maintainer has no address"; exit 1; }
# No maintainer scripts: the triggers of the desktop's caches do their work.
scripts="$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'preinst|postinst|prerm|postrm' || true)"
[[ -z "$scripts" ]] || { echo "FAIL: maintainer scripts: $scripts"; exit 1; }
[[ "$(dpkg-deb -f "$deb" Package)" == qorv95 ]] || { echo "FAIL: package name"; exit 1; }

# The same files, links and folders, nothing more and nothing less.
dpkg-deb -c "$deb" | awk '{ $1=$2=$3=$4=$5=""; sub(/^ +/, ""); sub(/ -> .*/, ""); sub(/\/$/, ""); print }' |
    sed 's|^\./|/|' | grep -v '^\.\?$' | sort >"$work/deb.txt"
(cd "$work/root" && find . -mindepth 1 | sed 's|^\./|/|' | sort) >"$work/install.txt"
if ! diff -u "$work/install.txt" "$work/deb.txt"; then
    echo "FAIL: the package's files differ from cmake --install (- install, + package)"
    exit 1
fi
# The manual pages in both languages, where man looks for them.
for page in /usr/share/doc/qorv95/changelog.gz /usr/share/doc/qorv95/changelog.Debian.gz \
    /usr/share/man/man1/qorv95.1.gz /usr/share/man/man1/qorv95-batch.1.gz \
    /usr/share/man/ja/man1/qorv95.1.gz /usr/share/man/ja/man1/qorv95-batch.1.gz; do
    grep -Fxq "$page" "$work/deb.txt" || { echo "FAIL: the package lacks $page"; exit 1; }
done
echo "$(wc -l <"$work/deb.txt") paths in the package, as installed; Depends: $depends"

#!/usr/bin/env bash
# Installs into a scratch folder and validates the menu entry, the AppStream
# metainfo, the MIME type and the manual pages there.
set -euo pipefail
BUILD="$1"
for tool in desktop-file-validate appstreamcli xmllint man; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
dest="$(mktemp -d)"
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$BUILD" --prefix /usr >/dev/null
share="$dest/usr/share"

desktop=("$share"/applications/*.desktop)
metainfo=("$share"/metainfo/*.metainfo.xml)
[[ ${#desktop[@]} -eq 1 && -f "${desktop[0]}" ]] || { echo "FAIL: not one desktop file"; exit 1; }
[[ ${#metainfo[@]} -eq 1 && -f "${metainfo[0]}" ]] || { echo "FAIL: not one metainfo file"; exit 1; }

desktop-file-validate "${desktop[0]}"
appstreamcli validate --no-net --explain "${metainfo[0]}"

# The metainfo names the installed desktop file and the MIME type the desktop file opens.
id="$(basename "${desktop[0]}")"
grep -q "<launchable type=\"desktop-id\">$id</launchable>" "${metainfo[0]}" ||
    { echo "FAIL: metainfo does not launch $id"; exit 1; }
mime="$(sed -n 's/^MimeType=\(.*\);$/\1/p' "${desktop[0]}")"
grep -q "<mediatype>$mime</mediatype>" "${metainfo[0]}" || { echo "FAIL: metainfo lacks $mime"; exit 1; }
grep -q "type=\"$mime\"" "$share/mime/packages/qorv95.xml" || { echo "FAIL: no MIME type $mime"; exit 1; }
xmllint --noout "$share/mime/packages/qorv95.xml"
# No address that leads nowhere (the project has no public homepage or
# screenshot host), and no claim that the interface is Japanese only.
! grep -n 'github\.com/qorv95\|githubusercontent\.com/qorv95\|\.example\b' "${metainfo[0]}" ||
    { echo "FAIL: metainfo names a placeholder address"; exit 1; }
! grep -n 'interface is in Japanese\.' "${metainfo[0]}" || { echo "FAIL: metainfo says Japanese only"; exit 1; }

# Manual pages, in English and in Japanese: groff warnings are failures.
for page in "$share"/man/man1/*.1.gz "$share"/man/ja/man1/*.1.gz; do
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
    [[ -z "$warnings" ]] || { echo "FAIL: $page"; echo "$warnings"; exit 1; }
done
# A source line break between two Japanese characters is a space on the page:
# such a line ends with \:\c (a break point, no space).
for page in "$share"/man/ja/man1/*.1.gz; do
    joins="$(zcat "$page" | perl -CSD -ne '
        BEGIN { $j = qr/[\x{3000}-\x{30ff}\x{3400}-\x{9fff}\x{ff00}-\x{ffef}]/ }
        chomp; print "$.: $prev\n" if defined $prev && $prev !~ /^[.\x27]/ && !/^[.\x27]/ && $prev =~ /$j$/ && /^$j/;
        $prev = $_;')"
    [[ -z "$joins" ]] || { echo "FAIL: $page: Japanese lines broken with a space:"; echo "$joins"; exit 1; }
done
# The paths the pages name are those of the prefix they were installed under.
for page in "$share"/man/man1/qorv95.1.gz "$share"/man/ja/man1/qorv95.1.gz; do
    zcat "$page" | grep -q '^\.I /usr/share/applications/' || { echo "FAIL: $page names no /usr/share path"; exit 1; }
    ! zcat "$page" | grep -n '/usr/local' || { echo "FAIL: $page names /usr/local"; exit 1; }
done
for folder in man1 ja/man1; do
    for page in qorv95 qorv95-batch; do
        [[ -f "$share/man/$folder/$page.1.gz" ]] || { echo "FAIL: $folder/$page.1 is missing"; exit 1; }
    done
done
# Each language in its own folder, both pages the same in shape (sections, options):
# a page in the wrong folder, or one left behind the other, is a fault.
section() { zcat "$1" | grep -c "^\.$2"; }
for page in qorv95 qorv95-batch; do
    en="$share/man/man1/$page.1.gz"
    ja="$share/man/ja/man1/$page.1.gz"
    zcat "$en" | grep -q '^\.SH NAME$' || { echo "FAIL: man1/$page.1 is not the English page"; exit 1; }
    zcat "$ja" | grep -q '^\.SH 名前$' || { echo "FAIL: ja/man1/$page.1 is not the Japanese page"; exit 1; }
    for request in SH TP; do
        [[ "$(section "$en" $request)" == "$(section "$ja" $request)" ]] ||
            { echo "FAIL: $page.1: .$request differ between English and Japanese"; exit 1; }
    done
    # What man shows for a Japanese user: the Japanese page.
    name="$(LC_ALL=C.UTF-8 LANGUAGE=ja MANWIDTH=80 man -E UTF-8 -l "$ja" 2>/dev/null | sed -n '/^名前/{n;p;q}')"
    [[ "$name" == *"$page"* ]] || { echo "FAIL: ja/man1/$page.1 shows no name: $name"; exit 1; }
done
echo "desktop file, metainfo, MIME type and manual pages valid"

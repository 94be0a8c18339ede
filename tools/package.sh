#!/usr/bin/env bash
# Builds Melvara in Release and packs it as build/release/melvara_<version>_<arch>.deb.
# With --check, then inspects the package without installing it: its files,
# its control fields, the desktop entry, the software centre listing and the
# manual page. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
[ "${1:-}" = "--check" ] && check=true

bash tools/deps.sh --package
dir=build/release
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DMELVARA_TESTS=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target melvara
rm -f "$dir"/melvara_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
debs=("$dir"/melvara_*.deb)
deb=${debs[0]}
echo "Package: $deb"
$check || exit 0

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

version=$(sed -n 's/^project(Melvara VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "melvara_${version}_${arch}.deb" ] \
    && pass "file name $(basename "$deb")" || fail "file name $(basename "$deb"), expected melvara_${version}_${arch}.deb"

id=io.github.melvara.melvara
contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
expected=(./usr/bin/melvara
          ./usr/share/applications/$id.desktop
          ./usr/share/metainfo/$id.metainfo.xml
          ./usr/share/man/man6/melvara.6.gz
          ./usr/share/icons/hicolor/scalable/apps/melvara.svg)
for size in 16 22 24 32 48 64 128 256; do
    expected+=(./usr/share/icons/hicolor/${size}x${size}/apps/melvara.png)
done
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$contents" && pass "contains $path" || fail "missing $path"
done

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = melvara ] && pass "Package" || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] && pass "Version $version" || fail "Version: $(field Version)"
[ "$(field Section)" = games ] && pass "Section games" || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] && pass "Maintainer" || fail "no Maintainer"
grep -qE '(^|, )libqt6widgets6( |,|$)' <<<"$(field Depends)" \
    && pass "Depends names libqt6widgets6" || fail "Depends: $(field Depends)"
# The long description is the README's first paragraph.
description=$(field Description | tr -s ' \n' ' ')
paragraph=$(sed -n '3,/^$/p' README.md | tr -s ' \n' ' ')
grep -qF "${paragraph% }" <<<"$description" \
    && pass "Description from the README" || fail "Description: $description"

# The files as installed, to validate them as the system will see them.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
file -b "$root/usr/bin/melvara" | grep -q 'ELF.*stripped' && ! file -b "$root/usr/bin/melvara" | grep -q 'not stripped' \
    && pass "program stripped" || fail "program: $(file -b "$root/usr/bin/melvara")"
for size in 16 22 24 32 48 64 128 256; do
    file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/melvara.png" | grep -q "PNG image data, $size x $size," \
        || fail "icon ${size}x${size} is not a ${size} px PNG"
done
desktop-file-validate "$root/usr/share/applications/$id.desktop" \
    && pass "desktop-file-validate" || fail "desktop-file-validate"
appstreamcli validate --no-net --strict --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" \
    && pass "appstreamcli validate" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" \
    && pass "release $version listed" || fail "no release $version in the metainfo"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/usr/share/metainfo/$id.metainfo.xml" \
    && pass "launchable" || fail "launchable is not $id.desktop"
warnings=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/melvara.6.gz" 2>&1 >/dev/null)
page=$(MANWIDTH=80 man -l "$root/usr/share/man/man6/melvara.6.gz" 2>/dev/null | col -b)
if [ -z "$warnings" ] && grep -q '^NAME' <<<"$page" && grep -q "Melvara $version" <<<"$page"; then
    pass "man -l renders the page"
else
    fail "man page: $warnings"
fi

echo "Package check: $failures failed"
[ "$failures" -eq 0 ]

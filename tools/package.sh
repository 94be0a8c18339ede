#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Melvara in Release with Debian's hardening flags and packs it as
# build/release/melvara_<version>_<arch>.deb, the programs in /usr/games as
# Debian's games policy asks. With --check, then inspects the package without
# installing it: its files, its control fields, the desktop entry, the
# software centre listing, the manual page, lintian (no error, no warning)
# and hardening-check on every program. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
[ "${1:-}" = "--check" ] && check=true

bash tools/deps.sh --package
dir=build/release

# The flags Debian builds its packages with: fortified sources, stack
# protector, position-independent code, full RELRO with immediate binding.
# No -g: the package ships stripped programs and no debug symbols.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# Fortify level 3, as Debian 13's dpkg-buildflags sets, also checks copies
# into buffers whose size is known only at run time: level 2 finds no call
# here whose size it knows, so nothing would show the program fortified.
# Stack clash protection too, as Debian 13 adds.
cxxflags=${cxxflags/-D_FORTIFY_SOURCE=2/-D_FORTIFY_SOURCE=3}
grep -q -- -fstack-clash-protection <<<"$cxxflags" || cxxflags+=" -fstack-clash-protection"

configure() { cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DMELVARA_TESTS=OFF "$@" >/dev/null; }
# The games folder is the package's alone: afterwards a plain cmake --install
# of this build puts the programs in bin/ again.
root=""
cleanup() {
    configure -UMELVARA_GAMES_BINDIR
    [ -z "$root" ] || rm -rf "$root"
}
trap cleanup EXIT
configure -DMELVARA_GAMES_BINDIR=games -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
# Everything the build makes without tests: the programs and their libraries.
cmake --build "$dir" -j"$(nproc)"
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
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
expected=(./usr/games/melvara
          ./usr/games/melvara-engine
          ./usr/share/man/man6/melvara-engine.6.gz
          ./usr/share/doc/melvara/copyright
          ./usr/share/doc/melvara/changelog.gz
          ./usr/share/applications/$id.desktop
          ./usr/share/metainfo/$id.metainfo.xml
          ./usr/share/mime/packages/$id.xml
          ./usr/share/man/man6/melvara.6.gz
          ./usr/share/icons/hicolor/scalable/apps/melvara.svg)
for size in 16 22 24 32 48 64 128 256; do
    expected+=(./usr/share/icons/hicolor/${size}x${size}/apps/melvara.png)
done
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$contents" && pass "contains $path" || fail "missing $path"
done
grep -q '^\./usr/bin/' <<<"$contents" && fail "programs in /usr/bin, not /usr/games" || pass "nothing in /usr/bin"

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
dpkg-deb -x "$deb" "$root"
# The changelog's newest entry is this release.
zcat "$root/usr/share/doc/melvara/changelog.gz" | head -n 1 | grep -q "^melvara ($version) " \
    && pass "changelog starts at $version" || fail "CHANGELOG has no entry for $version at its top"

# Not control flow protection: Debian 12's C library start files, linked
# into every program, carry no control flow marks, so no program built on it
# has them (and dpkg-buildflags does not ask for them).
hardening_options=(--nocfprotection)
programs=("$root"/usr/games/*)
for program in "${programs[@]}"; do
    name=$(basename "$program")
    file -b "$program" | grep -q 'ELF.*stripped' && ! file -b "$program" | grep -q 'not stripped' \
        && pass "$name stripped" || fail "$name: $(file -b "$program")"
    readelf -S "$program" | grep -q ' \.comment ' && fail "$name keeps a .comment section" || pass "$name without .comment"
    # Position-independent, full RELRO with immediate binding, stack
    # protector, fortified functions.
    hardening-check "${hardening_options[@]}" "$program" >/dev/null \
        && pass "hardening-check $name" || { hardening-check "${hardening_options[@]}" "$program" || true; fail "hardening-check $name"; }
done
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

# Debian's own package checker: no error and no warning. The informational
# tags it still shows are listed, with why they stay, in the README.
if lintian --display-info --fail-on error,warning "$deb"; then
    pass "lintian: no error, no warning"
else
    fail "lintian"
fi

echo "Package check: $failures failed"
[ "$failures" -eq 0 ]

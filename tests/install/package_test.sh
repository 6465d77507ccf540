#!/usr/bin/env bash
# Builds the two Debian packages, checks their control fields, file lists,
# documentation and metainfo, has lintian check them as Debian would, then
# unpacks them into a temporary folder (never system-wide) and runs the
# unpacked game headless: with both packages it plays, without its data it
# says where it looked.
set -euo pipefail
build="$1"; version="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
arch="$(dpkg --print-architecture)"
game="$work/out/quellora_${version}_${arch}.deb"
data="$work/out/quellora-data_${version}_all.deb"
[ -f "$game" ] && [ -f "$data" ] || { ls "$work/out"; fail "expected quellora_${version}_${arch}.deb and quellora-data_${version}_all.deb"; }
[ "$(ls "$work"/out/*.deb | wc -l)" -eq 2 ] || fail "more than two packages: $(ls "$work"/out/*.deb)"

# Control fields.
field() { dpkg-deb -f "$1" "$2"; }
for deb in "$game" "$data"; do
  [ "$(field "$deb" Version)" = "$version" ] || fail "$deb: version"
  [ "$(field "$deb" Section)" = games ] || fail "$deb: section"
  [ "$(field "$deb" Priority)" = optional ] || fail "$deb: priority"
  [[ "$(field "$deb" Maintainer)" == "The Quellora authors <"* ]] || fail "$deb: maintainer"
  [ "$(field "$deb" Description | wc -l)" -gt 3 ] || fail "$deb: no long description"
done
[ "$(field "$game" Package)" = quellora ] || fail "package name"
[ "$(field "$game" Architecture)" = "$arch" ] || fail "architecture"
[ "$(field "$data" Package)" = quellora-data ] || fail "data package name"
[ "$(field "$data" Architecture)" = all ] || fail "the data package is not Architecture: all"
[ -z "$(field "$data" Depends)" ] || fail "the data package depends on something"
depends="$(field "$game" Depends)"
echo "Depends: $depends"
grep -q "quellora-data (= $version)" <<<"$depends" || fail "Depends lacks quellora-data (= $version)"
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 libpixman-1-0 libpugixml1v5 libdeflate0 libc6 libstdc++6; do
  grep -q "\(^\|, \)$lib (>= " <<<"$depends" || fail "Depends lacks a versioned $lib"
done
unversioned="$(tr ',' '\n' <<<"$depends" | grep -v '(' || true)"
[ -z "$unversioned" ] || fail "unversioned dependencies: $unversioned"

# File lists: the game and what goes with it in one, the art in the other.
dpkg-deb -c "$game" | awk '{print $6}' >"$work/game.txt"
dpkg-deb -c "$data" | awk '{print $6}' >"$work/data.txt"
for f in ./usr/games/quellora ./usr/share/applications/quellora.desktop \
         ./usr/share/icons/hicolor/48x48/apps/quellora.png ./usr/share/man/man6/quellora.6.gz \
         ./usr/share/metainfo/com.tamro.quellora.metainfo.xml \
         ./usr/share/doc/quellora/copyright ./usr/share/doc/quellora/changelog.gz; do
  grep -qx "$f" "$work/game.txt" || fail "quellora lacks $f"
done
for f in ./usr/share/games/quellora/anniu/listTexture1.plist ./usr/share/games/quellora/music/street.mp3 \
         ./usr/share/doc/quellora-data/copyright ./usr/share/doc/quellora-data/changelog.gz; do
  grep -qx "$f" "$work/data.txt" || fail "quellora-data lacks $f"
done
grep -q -e '^./usr/bin' -e '^./usr/share/games/' -e '^./usr/share/quellora' "$work/game.txt" &&
  fail "quellora carries $(grep -e '^./usr/bin' -e '^./usr/share/games/' -e '^./usr/share/quellora' "$work/game.txt" | head -1)"
stray="$(grep -v -e '^./usr/share/games/' -e '^./usr/share/doc/quellora-data/' -e '^./usr/$' \
  -e '^./usr/share/$' -e '^./usr/share/doc/$' "$work/data.txt" || true)"
[ -z "$stray" ] || fail "quellora-data carries files outside its art and docs: $stray"
if grep -q -e '/include/' -e 'assetgen' -e '_tests' -e 'manifest.txt' "$work/game.txt" "$work/data.txt"; then
  fail "a package carries build files"
fi

dpkg-deb -x "$game" "$work/root"
root="$work/root"
exe="$root/usr/games/quellora"
# Stripped as dh_strip strips, and hardened with dpkg-buildflags' flags.
# (Whole outputs into files first: grep -q ending a pipe early fails it.)
file "$exe" >"$work/file.txt"
readelf -W -S -d -l --dyn-syms "$exe" >"$work/elf.txt"
grep -q ', stripped' "$work/file.txt" || fail "the executable is not stripped"
grep -q -e '\.comment' -e ' \.note ' "$work/elf.txt" && fail "the executable keeps a .comment or .note section"
grep -q 'BIND_NOW' "$work/elf.txt" || fail "the executable is not linked with -z now"
grep -q 'GNU_RELRO' "$work/elf.txt" || fail "the executable has no RELRO"
grep -q '__[a-z]*_chk@' "$work/elf.txt" || fail "the executable calls no fortified functions"
grep -q '__stack_chk_fail@' "$work/elf.txt" || fail "the executable has no stack protector"

# The documentation: DEP-5 copyright and a changelog of this version.
doc="$root/usr/share/doc/quellora"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" ||
  fail "copyright is not machine-readable"
grep -q '^Copyright: .*The Quellora authors' "$doc/copyright" || fail "copyright names no holder"
grep -q '^License: Expat' "$doc/copyright" || fail "copyright has no MIT (Expat) licence"
zcat "$doc/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] || fail "changelog is not of $version"
# The metainfo on its own and together with the menu entry and icon it names.
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/com.tamro.quellora.metainfo.xml" ||
  fail "metainfo invalid"
appstreamcli validate-tree --no-net --explain "$root" || fail "metainfo, menu entry and icon do not agree"
grep -qx 'Exec=/usr/games/quellora' "$root/usr/share/applications/quellora.desktop" || fail "menu entry's Exec"

# Lintian as a packager runs it: not one error or warning. The tags the
# game once had must stay gone at every level.
lintian --pedantic -I "$game" "$data" 2>&1 | grep -v 'running with root privileges' >"$work/lintian.txt" || true
echo "lintian --pedantic -I:"; sed 's/^/  /' "$work/lintian.txt"
grep -q '^[EW]: ' "$work/lintian.txt" && fail "lintian reports errors or warnings"
grep -E 'hardening-|unneeded-section|spelling-error|empty-directory|big-usr-share|no-copyright|no-changelog|section-games' \
  "$work/lintian.txt" && fail "lintian reports a tag fixed before"

# The game plays from the unpacked packages, and without its data says so.
cd "$work"
set +e
echo 'state' | "$exe" --headless --script - --data "$work/data" >"$work/out0.txt" 2>"$work/err0.txt"
code=$?
set -e
[ "$code" -ne 0 ] && grep -q "no asset tree found (.*$root/usr/share/games/quellora" "$work/err0.txt" ||
  { cat "$work/err0.txt"; fail "without quellora-data the game does not say where it looked"; }
dpkg-deb -x "$data" "$root"
[ "$("$exe" --version | head -1)" = "quellora $version" ] || fail "--version is not $version"
printf 'wait 1.5\nstate\nshot %s\n' "$work/small.png" |
  "$exe" --headless --script - --size=384x512 --data "$work/data" >"$work/out.txt" 2>"$work/err.txt" ||
  { cat "$work/err.txt"; fail "unpacked game failed"; }
grep -q '"scene":"MainScene"' "$work/out.txt" || { cat "$work/out.txt" "$work/err.txt"; fail "no title"; }
if grep -q 'missing asset' "$work/err.txt"; then fail "missing assets"; fi
[ "$(identify -format '%wx%h' "$work/small.png")" = 384x512 ] || fail "--size=384x512 did not make a 384x512 frame"
echo "package test passed"

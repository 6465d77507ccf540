#!/usr/bin/env bash
# Installs the build into a temporary prefix as a user would (bin/ and
# share/), checks what lands there, and plays the installed game headless
# into the street with no --assets: it must find its own tree, and with that
# tree moved away it must say so instead of using the build's.
set -euo pipefail
build="$1"; version="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

fail() { echo "FAIL: $*"; exit 1; }
[ -x "$prefix/bin/quellora" ] || fail "no executable in bin"
[ -f "$prefix/share/quellora/anniu/listTexture1.plist" ] || fail "no asset tree in share/quellora"
[ ! -e "$prefix/share/games" ] && [ ! -e "$prefix/games" ] || fail "the package's layout leaked into a plain install"
empty="$(find "$prefix" -type d -empty)"
[ -z "$empty" ] || fail "empty folders installed: $empty"
entry="$prefix/share/applications/quellora.desktop"
desktop-file-validate "$entry" || fail "desktop entry invalid"
grep -qx "Exec=$prefix/bin/quellora" "$entry" || fail "entry does not start the installed game: $(grep Exec "$entry")"
for s in 16 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${s}x${s}/apps/quellora.png"
  [ -f "$icon" ] || fail "no ${s}x${s} icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${s}x${s}" ] || fail "icon $icon has the wrong size"
done
metainfo="$prefix/share/metainfo/com.tamro.quellora.metainfo.xml"
appstreamcli validate --no-net --explain "$metainfo" || fail "metainfo invalid"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo's release is not $version"
grep -q '<launchable type="desktop-id">quellora.desktop</launchable>' "$metainfo" || fail "metainfo names no desktop entry"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "metainfo has no content rating"
grep -q -E 'intense|moderate|mild' "$metainfo" && fail "the content rating is not for children"
[ "$(grep -c '<li>The ' "$metainfo")" -eq 5 ] || fail "metainfo does not describe the five stages"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$prefix/share/doc/quellora/copyright" || fail "no machine-readable copyright"

# The manual page stands alone: every option and key, the settings and the
# pictures folder, and no pointer to a README.
man="$work/quellora.6"
zcat "$prefix/share/man/man6/quellora.6.gz" >"$man"
grep -q '^\.TH QUELLORA 6 .*"Quellora '"$version"'"' "$man" || fail "no manual page of version $version"
for word in size data assets record headless script help version; do
  grep -q "\\\\-\\\\-$word" "$man" || fail "the manual page lacks --$word"
done
for word in Esc Backspace F11 F12 settings.txt XDG_PICTURES_DIR Pictures; do
  grep -q "$word" "$man" || fail "the manual page lacks $word"
done
grep -qi readme "$man" && fail "the manual page sends the reader to a README"
MANWIDTH=80 man --warnings -l "$man" >/dev/null 2>"$work/man.err"
[ ! -s "$work/man.err" ] || { cat "$work/man.err"; fail "man warns about the manual page"; }

# Run from somewhere unrelated, so nothing is found relative to the cwd.
cd "$work"
[ "$("$prefix/bin/quellora" --version | head -1)" = "quellora $version" ] || fail "--version is not $version"
printf 'wait 1.5\ntap 587 491\nwait 1.2\nstate\n' |
  "$prefix/bin/quellora" --headless --script - --data "$work/data" >"$work/out.txt" 2>"$work/err.txt" ||
  { cat "$work/err.txt"; fail "installed game exited $?"; }
grep -q '"scene":"Street"' "$work/out.txt" || { cat "$work/out.txt" "$work/err.txt"; fail "did not reach the street"; }
if grep -q 'missing asset' "$work/err.txt"; then grep 'missing asset' "$work/err.txt"; fail "missing assets"; fi

# With the tree gone the installed game has nothing to fall back on (it
# never reads the build tree it came from): one line says so, and it stops.
mv "$prefix/share/quellora" "$prefix/share/moved"
set +e
echo 'state' | "$prefix/bin/quellora" --headless --script - --data "$work/data" >"$work/out2.txt" 2>"$work/err2.txt"
code=$?
set -e
[ "$code" -ne 0 ] || fail "ran with no asset tree"
[ "$(wc -l <"$work/err2.txt")" -eq 1 ] || { cat "$work/err2.txt"; fail "expected one line"; }
grep -q "no asset tree found (looked in $prefix/share/quellora, $prefix/share/games/quellora" "$work/err2.txt" ||
  { cat "$work/err2.txt"; fail "the line does not say where it looked"; }
grep -q '"scene"' "$work/out2.txt" && fail "played with no asset tree"
echo "install test passed"

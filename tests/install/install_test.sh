#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed game
# headless into the street with no --assets: it must find its own tree, and
# with that tree moved away it must say so instead of using the build's.
set -euo pipefail
build="$1"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

fail() { echo "FAIL: $*"; exit 1; }
[ -x "$prefix/bin/quellora" ] || fail "no executable in bin"
[ -f "$prefix/share/quellora/anniu/listTexture1.plist" ] || fail "no asset tree in share/quellora"
desktop-file-validate "$prefix/share/applications/quellora.desktop" || fail "desktop entry invalid"
grep -qx 'Exec=quellora' "$prefix/share/applications/quellora.desktop" || fail "entry does not start quellora"
for s in 16 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${s}x${s}/apps/quellora.png"
  [ -f "$icon" ] || fail "no ${s}x${s} icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${s}x${s}" ] || fail "icon $icon has the wrong size"
done
zcat "$prefix/share/man/man6/quellora.6.gz" | grep -q '^\.TH QUELLORA 6' || fail "no manual page"

# Run from somewhere unrelated, so nothing is found relative to the cwd.
cd "$work"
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
grep -q "no asset tree found (looked in $prefix/share/quellora" "$work/err2.txt" ||
  { cat "$work/err2.txt"; fail "the line does not say where it looked"; }
grep -q '"scene"' "$work/out2.txt" && fail "played with no asset tree"
echo "install test passed"

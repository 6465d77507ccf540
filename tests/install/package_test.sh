#!/usr/bin/env bash
# Builds the Debian package, checks its control fields and file list, unpacks
# it into a temporary folder (never system-wide) and runs the unpacked game
# headless to the title.
set -euo pipefail
build="$1"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$(ls "$work"/out/quellora_*.deb)"
echo "package: $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quellora ] || fail "package name"
[ "$(field Section)" = games ] || fail "section"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
depends="$(field Depends)"
echo "Depends: $depends"
for lib in libsdl2 libsdl2-mixer libpng libpixman libpugixml libc6 libstdc++; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib"
done

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files.txt"
for f in ./usr/bin/quellora ./usr/share/applications/quellora.desktop \
         ./usr/share/icons/hicolor/48x48/apps/quellora.png ./usr/share/man/man6/quellora.6.gz \
         ./usr/share/quellora/anniu/listTexture1.plist ./usr/share/quellora/music/street.mp3; do
  grep -qx "$f" "$work/files.txt" || fail "package lacks $f"
done
if grep -q -e '/include/' -e 'assetgen' -e '_tests' "$work/files.txt"; then fail "package carries build files"; fi

dpkg-deb -x "$deb" "$work/root"
cd "$work"
printf 'wait 1.5\nstate\n' |
  "$work/root/usr/bin/quellora" --headless --script - --data "$work/data" >"$work/out.txt" 2>"$work/err.txt" ||
  { cat "$work/err.txt"; fail "unpacked game failed"; }
grep -q '"scene":"MainScene"' "$work/out.txt" || { cat "$work/out.txt" "$work/err.txt"; fail "no title"; }
if grep -q 'missing asset' "$work/err.txt"; then fail "missing assets"; fi
echo "package test passed"

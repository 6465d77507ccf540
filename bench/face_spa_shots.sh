#!/usr/bin/env bash
# Writes the face spa's screenshots a reviewer looks at, each page and each
# treatment (bench/scripts/face_spa_treatments.script), into a folder:
#   bench/face_spa_shots.sh [OUT_DIR] [BUILD_DIR]
# OUT_DIR defaults to /tmp/spa, BUILD_DIR to build/release. The last state
# line shows what was treated.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-/tmp/spa}" build="${2:-$root/build/release}"
game="$build/platform/desktop/quellora"
[ -x "$game" ] || { echo "face_spa_shots: $game is not built (cmake --build $build)" >&2; exit 2; }
assets="$(sed -n 's/^QUELLORA_PREBUILT_ASSETS:PATH=//p' "$build/CMakeCache.txt")"
[ -n "$assets" ] || assets="$build/assets"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
sed "s#SHOTS#$out#g" "$root/bench/scripts/face_spa_treatments.script" |
  "$game" --headless --script - --assets "$assets" --data "$data" | tail -1 >"$out/state.json"
echo "$(ls "$out"/*.png | wc -l) screenshots in $out"

#!/usr/bin/env bash
# Plays the tours in bench/scripts/ with two builds of the game and checks
# that every screenshot has the same pixels (decoded RGBA, not file bytes).
#   bench/compare_shots.sh OLD_QUELLORA NEW_QUELLORA ASSET_DIR
set -euo pipefail
old="$1" new="$2" assets="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0 shots=0
for script in "$here"/scripts/*.script; do
  tour="$(basename "$script" .script)"
  for side in old new; do
    mkdir -p "$work/$side/$tour" "$work/data-$side-$tour"
    sed "s#SHOTS#$work/$side/$tour#g" "$script" > "$work/$side-$tour.script"
    "${!side}" --headless --script "$work/$side-$tour.script" --assets "$assets" \
      --data "$work/data-$side-$tour" > "$work/$side/$tour/state.json" 2>/dev/null
  done
  for shot in "$work/old/$tour"/*.png; do
    name="$(basename "$shot")"
    a="$(convert "$shot" rgba:- | sha1sum)"
    b="$(convert "$work/new/$tour/$name" rgba:- 2>/dev/null | sha1sum)"
    shots=$((shots + 1))
    if [ "$a" != "$b" ]; then
      echo "DIFFERENT: $tour/$name"
      status=1
    fi
  done
done
echo "$shots screenshots compared"
exit $status

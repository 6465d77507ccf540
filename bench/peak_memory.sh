#!/usr/bin/env bash
# Peak memory (maximum resident set, /usr/bin/time -v) of the game played
# headless to the street and to each stage by the tours in bench/scripts/
# (screenshots left out), for one or two builds side by side.
#   bench/peak_memory.sh ASSET_DIR QUELLORA [OTHER_QUELLORA]
set -euo pipefail
assets="$1"
shift
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
peak() {  # binary script -> MiB
  /usr/bin/time -v "$1" --headless --script "$2" --assets "$assets" --data "$work/data" \
    2>&1 >/dev/null | awk '/Maximum resident set size/ {printf "%.1f", $6 / 1024}'
  rm -rf "$work/data"
}
# The street: the first tour up to its first street screenshot.
sed -n '1,/street.png/p' "$here/scripts/stage1.script" | grep -v '^shot' > "$work/street.script"
for s in "$here"/scripts/stage*.script; do grep -v '^shot' "$s" > "$work/$(basename "$s")"; done
printf '%-8s' tour
for i in $(seq $#); do printf ' %10s' "build $i"; done
echo "   (MiB)"
for tour in street stage1 stage2 stage3 stage4 stage5; do
  printf '%-8s' "$tour"
  for bin in "$@"; do printf ' %10s' "$(peak "$bin" "$work/$tour.script")"; done
  echo
done

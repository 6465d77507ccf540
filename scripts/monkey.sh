#!/usr/bin/env bash
# The monkey: random scripts from a seed, run through the real game.
#   scripts/monkey.sh --events N --seed S [--size WxH] [--build DIR] [-j J] [--chunk C]
# N events are split into runs of at most C (default 20000) events, run i
# on seed S+i, J at a time. A run fails on a crash, a non-zero exit, a
# sanitizer report, a hang (no end within its time limit) or a "missing
# asset" line; the script and the command that reproduces it are printed.
# At the end: events played and the scene classes the state lines saw.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
events=2000 seed=1 size=768x1024 build="$root/build/release" jobs=1 chunk=20000
while [ $# -gt 0 ]; do
  case "$1" in
    --events) events="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    --build) build="$(cd "$2" && pwd)"; shift 2 ;;
    -j) jobs="$2"; shift 2 ;;
    --chunk) chunk="$2"; shift 2 ;;
    *) echo "usage: scripts/monkey.sh --events N --seed S [--size WxH] [--build DIR] [-j J] [--chunk C]" >&2
       exit 2 ;;
  esac
done
game="$build/platform/desktop/quellora"
gen="$build/tests/monkey/quellora_monkey"
assets="$(sed -n 's/^QUELLORA_PREBUILT_ASSETS:PATH=//p' "$build/CMakeCache.txt")"
[ -n "$assets" ] || assets="$build/assets"
for f in "$game" "$gen"; do
  [ -x "$f" ] || { echo "monkey: $f is not built (cmake --build $build)" >&2; exit 2; }
done
out="$build/monkey"
mkdir -p "$out"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One run: seed, events. Prints "ok SEED EVENTS SCENES..." or the failure.
one() {
  local s="$1" n="$2" script="$out/seed-$1-$size.txt" data
  data="$(mktemp -d)"
  "$gen" --seed "$s" --events "$n" --size "$size" >"$script"
  # Generous: a sanitizer build on a busy machine plays a few events a
  # second; a run that takes longer than this has stopped moving.
  local limit=$((120 + n / 3)) rc=0
  { timeout --signal=KILL "$limit" "$game" --headless --script "$script" --size "$size" \
    --data "$data" --assets "$assets" >"$script.out" 2>"$script.err" || rc=$?; } 2>/dev/null
  rm -rf "$data"
  local why=""
  if [ "$rc" -eq 137 ]; then why="hang (no end within ${limit} s)"
  elif grep -qE "AddressSanitizer|LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer" "$script.err"; then
    why="sanitizer report"
  elif [ "$rc" -ne 0 ]; then why="exit code $rc"
  elif grep -q "missing asset" "$script.err" "$script.out"; then why="missing asset"
  fi
  local scenes
  scenes="$(grep -o '"scene":"[A-Za-z]*"' "$script.out" | sort -u | sed 's/"scene":"//; s/"//' | tr '\n' ' ')"
  if [ -n "$why" ]; then
    echo "FAIL seed $s: $why"
    grep -m 5 -E "ERROR|runtime error|missing asset|SUMMARY" "$script.err" | sed 's/^/  /' || true
    echo "  script: $script"
    echo "  reproduce: $game --headless --script $script --size $size --assets $assets"
    echo "  (the script is scripts/monkey.sh --events $n --seed $s --size $size)"
    return 1
  fi
  echo "ok $s $n $scenes"
  rm -f "$script.out" "$script.err" "$script"
}
export -f one
export out size game gen assets

runs=$(((events + chunk - 1) / chunk))
status=0
results="$(for ((i = 0; i < runs; i++)); do
  n=$chunk
  [ $(((i + 1) * chunk)) -gt "$events" ] && n=$((events - i * chunk))
  echo "$((seed + i)) $n"
done | xargs -P "$jobs" -n 2 bash -c 'one "$0" "$1"')" || status=1
echo "$results" | grep -v '^ok ' || true
played="$(echo "$results" | awk '$1 == "ok" { n += $3 } END { print n + 0 }')"
seen="$(echo "$results" | awk '$1 == "ok" { for (i = 4; i <= NF; i++) print $i }' | sort -u | tr '\n' ' ')"
echo "monkey: $played events without a fault on $size over seeds $seed..$((seed + runs - 1)); scenes: $seen"
exit $status

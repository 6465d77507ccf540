#!/usr/bin/env bash
# The monkey over several window shapes, for a long run against a clock.
#   scripts/monkey_shapes.sh --seed S --until HH:MM [--sizes "WxH WxH ..."]
#                            [--build DIR] [-j J] [--chunk C] [--events N]
# Runs of C events (default 4000) go to the shapes in turn, run i on seed
# S+i, J at a time (scripts/monkey.sh plays each). No run starts after
# --until (UTC, today) or once N events (default no limit) are handed out,
# so the last runs end about one run's length after it. Every run's line
# goes to DIR/monkey/shapes.log; at the end: events played per shape and
# the rate of one process on it (script, start-up and play), the seeds
# used, the failures (with the scripts that reproduce them) and the wall
# time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seed="" until="" build="$root/build/sanitize" jobs=4 chunk=4000 events=0
sizes="768x1024 480x800 1080x1920 2048x2732 600x800 540x960 1024x768"
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed="$2"; shift 2 ;;
    --until) until="$2"; shift 2 ;;
    --sizes) sizes="$2"; shift 2 ;;
    --build) build="$(cd "$2" && pwd)"; shift 2 ;;
    -j) jobs="$2"; shift 2 ;;
    --chunk) chunk="$2"; shift 2 ;;
    --events) events="$2"; shift 2 ;;
    *) seed="" ; break ;;
  esac
done
if [ -z "$seed" ] || [ -z "$until" ]; then
  echo "usage: scripts/monkey_shapes.sh --seed S --until HH:MM [--sizes \"WxH ...\"]" \
       "[--build DIR] [-j J] [--chunk C] [--events N]" >&2
  exit 2
fi
stop="$(date -u -d "$until" +%s)"
read -r -a shapes <<<"$sizes"
mkdir -p "$build/monkey"
log="$build/monkey/shapes.log"
: >"$log"
start="$(date -u +%s)"

# One run: seed, size, events; skipped once the clock has passed --until.
run() {
  if [ "$(date -u +%s)" -ge "$stop" ]; then return 0; fi
  local out rc=0 t0
  t0="$(date -u +%s)"
  out="$("$root/scripts/monkey.sh" --build "$build" --events "$3" --seed "$1" --size "$2" \
    --chunk "$3" -j 1 2>&1)" || rc=$?
  # monkey.sh's summary line names the events played.
  local played
  played="$(echo "$out" | sed -n 's/^monkey: \([0-9]*\) events.*/\1/p')"
  if [ "$rc" -eq 0 ]; then
    echo "ok $1 $2 ${played:-0} $(($(date -u +%s) - t0))" >>"$log"
  else
    { echo "FAIL $1 $2"; echo "$out" | grep -v '^monkey: ' | sed 's/^/  /'; } >>"$log"
  fi
}
export -f run
export root build stop log

status=0
i=0
handed=0
while :; do
  [ "$events" -gt 0 ] && [ "$handed" -ge "$events" ] && break
  # Runs are handed out as the workers take them (the pipe holds a few
  # thousand), so the list ends soon after the clock passes --until.
  [ "$(date -u +%s)" -ge "$stop" ] && break
  n=$chunk
  [ "$events" -gt 0 ] && [ $((handed + n)) -gt "$events" ] && n=$((events - handed))
  echo "$((seed + i)) ${shapes[$((i % ${#shapes[@]}))]} $n"
  handed=$((handed + n))
  i=$((i + 1))
done | xargs -P "$jobs" -n 3 bash -c 'run "$0" "$1" "$2"' || status=1
grep -q '^FAIL' "$log" && status=1

end="$(date -u +%s)"
for s in "${shapes[@]}"; do
  awk -v s="$s" '$1 == "ok" && $3 == s { n += $4; t += $5; r++ }
    END { printf "  %-10s %9d events in %d runs, %.1f events/s per process\n", s, n, r, t ? n / t : 0 }' "$log"
done
awk '$1 == "ok" { n += $4; r++; if (!lo || $2 < lo) lo = $2; if ($2 > hi) hi = $2 }
     END { printf "monkey: %d events without a fault in %d runs, seeds %d..%d\n", n, r, lo, hi }' "$log"
grep -A 12 '^FAIL' "$log" || true
echo "wall time: $(((end - start) / 60)) min $(((end - start) % 60)) s"
exit $status

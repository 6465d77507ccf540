#!/usr/bin/env bash
# How much of a core the desktop game takes while nothing happens, in a real
# window under Xvfb (SDL's dummy audio driver): resting on the title, resting
# in the mask workshop (the street's first shop), and minimised there, each
# over SECONDS (10 by default) after the screen settled. The figure is the
# process's user + system time over the wall time, from /proc/PID/stat; the
# thread count comes from /proc/PID/status. One build, or two side by side
# (run one after the other, so each has the machine to itself).
#   bench/idle_cpu.sh ASSET_DIR QUELLORA [OTHER_QUELLORA] [-- SECONDS]
set -eu
assets="$1"; shift
builds=()
seconds=10
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then seconds="$2"; break; fi
  builds+=("$1"); shift
done
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT

cat >"$work/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -u
exe="$1"; assets="$2"; work="$3"; seconds="$4"
log="$work/game.log"
SDL_AUDIODRIVER=dummy "$exe" --assets "$assets" --data "$work/data" >"$log" 2>&1 &
pid=$!
ticks=$(getconf CLK_TCK)
opened() {  # waits for $1 "host:" lines in all, then lets the screen settle
  for _ in $(seq 1 900); do
    [ "$(grep -c 'host: ' "$log")" -ge "$1" ] && { sleep "${2:-4}"; return 0; }
    sleep 0.1
  done
  echo "screen $1 never opened" >&2; return 1
}
cpu() {  # utime + stime of the process, in clock ticks
  awk '{ print $14 + $15 }' "/proc/$pid/stat"
}
measure() {  # NAME: the share of a core over $seconds, and the threads
  local a b t0 t1
  a=$(cpu); t0=$(date +%s.%N)
  sleep "$seconds"
  b=$(cpu); t1=$(date +%s.%N)
  awk -v n="$1" -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" -v hz="$ticks" \
      -v th="$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status")" \
      'BEGIN { printf "%-10s %6.3f core  (%d threads)\n", n, (b - a) / hz / (t1 - t0), th }'
}
opened 1
measure title
win=$(xdotool search --sync --onlyvisible --name Quellora | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
at() { echo $((WIDTH * $1 / 768)) $((HEIGHT * (1024 - $2) / 1024)); }
xdotool mousemove --window "$win" $(at 587 491) click 1    # the start button
opened 3 2
xdotool mousemove --window "$win" $(at 323 348) click 1    # the first shop
opened 5
measure workshop
# No window manager runs under Xvfb to iconify it; SDL reads the window
# taken off the screen as minimised, as it reads an iconified one.
xdotool windowunmap "$win"
sleep 2
measure minimised
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true
INNER
chmod +x "$work/inner.sh"
for exe in "${builds[@]}"; do
  echo "== $exe"
  rm -rf "$work/data"
  xvfb-run -a -s "-screen 0 1280x1080x24" "$work/inner.sh" "$exe" "$assets" "$work" "$seconds"
done

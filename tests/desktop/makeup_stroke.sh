#!/usr/bin/env bash
# Mouse input for the desktop smoke test, from the street: into the makeup
# stage through the first shop and the toolbar's right arrow (twice), flicks
# of the dressing table to the lipsticks (page 6), then lipstick 1 pulled off
# the table and drawn across the lips (its tip is 53 points up and left of
# the pointer). Arguments: window id, its width and height in pixels, the
# game's log. Positions are game points on a 768 x 1024 design, origin
# bottom left. Each click waits for the next screen's "host:" log lines, so
# a slow build walks as surely as a fast one.
set -eu
win="$1"; width="$2"; height="$3"; log="$4"
opened() {  # waits for $1 host lines in all, then lets the screen settle
  for _ in $(seq 1 900); do
    [ "$(grep -c 'host: ' "$log")" -ge "$1" ] && { sleep 2; return 0; }
    sleep 0.1
  done
  echo "screen $1 never opened" >&2; return 1
}
at() { echo $((width * $1 / 768)) $((height * (1024 - $2) / 1024)); }
click() { xdotool mousemove --window "$win" $(at "$1" "$2") click 1; }
# Pointer down at (x1, y1), `steps` moves to (x2, y2), then up unless $6 is "hold".
stroke() {
  local x1=$1 y1=$2 x2=$3 y2=$4 steps=$5 i
  xdotool mousemove --window "$win" $(at "$x1" "$y1") mousedown 1
  for ((i = 1; i <= steps; i++)); do
    xdotool mousemove --window "$win" $(at $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps)))
    sleep 0.03
  done
  [ "${6:-}" = hold ] || xdotool mouseup 1
}
click 323 348; opened 5    # mask workshop
click 722 820; opened 6    # face spa
click 722 820; opened 8    # makeup
sleep 3                    # the table slides in (1 s of game time)
# To the last page whatever a slow machine loses (page 8 holds at its end),
# then two pages back: the lipsticks. Each snap (0.1 s of game time) ends
# before the next flick even at a few frames a second, so the replay, which
# spends a frame on every event, snaps the same way.
for _ in 1 2 3 4 5 6 7 8; do stroke 600 60 300 60 5; sleep 1; done
for _ in 1 2; do stroke 300 60 600 60 5; sleep 1; done
stroke 96 110 96 206 8 hold    # lipstick 1 up off the table
xdotool mousemove --window "$win" $(at 368 408); sleep 0.05
stroke 368 408 498 408 13      # across the lips
sleep 1

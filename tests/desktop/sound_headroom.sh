#!/usr/bin/env bash
# Plays the desktop game in a real window under Xvfb with SDL's disk audio
# driver, which writes the mixed output (44.1 kHz, 16-bit stereo) to a file,
# and counts the samples that hit full scale: a clipped mix. Two sessions in
# the face spa over its music: sixteen quick taps on the sponge (a hop and
# its "boing" each), and a busy stage (taps on tools, props and the settings
# button between shower drags scrubbed across the face). Each must clip no
# sample, and the music alone, measured before the first tap, must still be
# heard at its loudness.
#
#   sound_headroom.sh EXE ASSETS [KEEP_DIR]
#
# KEEP_DIR keeps the recordings (taps.raw, busy.raw). Prints, per session,
# the music's RMS and peak level before the taps, the whole session's peak
# and its clipped samples.
. "$(dirname "${BASH_SOURCE[0]}")/window_test.sh"
keep="${3:-}"
raw="-t raw -r 44100 -e signed -b 16 -c 2"

# session NAME BODY: starts the game with its output going to NAME.raw, walks
# to the face spa and runs BODY (xdotool commands over helpers `click X Y`,
# `taps N X Y` and `scrub` in game points, origin bottom left). The size of
# the recording when BODY starts goes to NAME.start.
session() {
  local name="$1" body="$2"
  cat >"$work/$name.sh" <<INNER
#!/usr/bin/env bash
. "$here/game_window.sh"
log="$work/$name.log"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$name.raw" "$exe" --assets "$assets" \
  --data "$work/$name-data" >"\$log" 2>&1 &
pid=\$!
opened "\$log" 1 3
game_window
at() { echo \$((WIDTH * \$1 / 768)) \$((HEIGHT * (1024 - \$2) / 1024)); }
click() { xdotool mousemove --window "\$win" \$(at "\$1" "\$2") click 1; }
# N clicks 70 ms apart: quicker than a child taps.
taps() { xdotool mousemove --window "\$win" \$(at "\$2" "\$3") click --repeat "\$1" --delay 70 1; }
# The first shower head up onto the face and scrubbed across it for about
# two seconds (its sound plays while it is held).
scrub() {
  xdotool mousemove --window "\$win" \$(at 638 167) mousedown 1
  for y in 200 260 330 400; do xdotool mousemove --window "\$win" \$(at 638 \$y); done
  for i in 1 2 3 4 5 6; do
    for x in 260 360 460 560 460 360; do xdotool mousemove --window "\$win" \$(at \$x 430); done
  done
  xdotool mouseup 1
}
click 587 491; opened "\$log" 3      # the street
click 322 349; opened "\$log" 5      # the mask workshop
click 722 819; opened "\$log" 6 4    # the face spa, its table in and its music on
stat -c %s "$work/$name.raw" >"$work/$name.start"
$body
sleep 1.5
kill -TERM "\$pid"
wait "\$pid"
INNER
  chmod +x "$work/$name.sh"
  xvfb-run -a -s "-screen 0 1280x1080x24" "$work/$name.sh" ||
    { echo "$name: xvfb-run failed"; cat "$work/$name.log"; return 1; }
  [ -s "$work/$name.raw" ] || { echo "$name: no sound written"; cat "$work/$name.log"; return 1; }
  if grep -q "missing asset\|audio: " "$work/$name.log"; then
    echo "$name: sound problems:"; grep "missing asset\|audio: " "$work/$name.log"; return 1
  fi
}

# level FILE: "RMS PEAK" in dBFS, from sox.
level() {
  sox $raw "$1" -n stats 2>&1 |
    awk '/^RMS lev dB/ { r = $4 } /^Pk lev dB/ { p = $4 } END { print r, p }'
}

# check NAME: prints the numbers and fails on a clipped sample, or on music
# that is not heard.
check() {
  local name="$1" start music clipped
  start=$(cat "$work/$name.start")
  # The music alone: the three seconds before the first tap.
  head -c "$start" "$work/$name.raw" | tail -c $((3 * 44100 * 4)) >"$work/$name-music.raw"
  read -r music_rms music_peak <<<"$(level "$work/$name-music.raw")"
  read -r _ peak <<<"$(level "$work/$name.raw")"
  # Full scale in either direction: what the mixer's clamp leaves of a sum
  # that did not fit.
  clipped=$(sox $raw "$work/$name.raw" -t s16 - | od -An -v -td2 -w2 |
    awk '$1 >= 32767 || $1 <= -32767 { n++ } END { print n + 0 }')
  echo "$name: music RMS $music_rms dBFS, peak $music_peak dBFS; session peak $peak dBFS;" \
    "$clipped clipped samples"
  [ -n "$keep" ] && cp "$work/$name.raw" "$keep/$name.raw"
  awk -v r="$music_rms" 'BEGIN { exit !(r != "" && r > -21) }' ||
    { echo "$name: the music is not heard"; return 1; }
  [ "$clipped" -eq 0 ] || { echo "$name: the mix clips"; return 1; }
}

session taps "taps 16 402 104" || exit 1
session busy "taps 6 402 104; scrub; taps 5 162 120; click 62 819; taps 4 402 104; scrub; \
taps 3 62 819; taps 6 162 120; scrub; taps 8 402 104" || exit 1
status=0
check taps || status=1
check busy || status=1
[ $status -eq 0 ] && echo "sound headroom test passed"
exit $status

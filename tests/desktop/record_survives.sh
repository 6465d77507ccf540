#!/usr/bin/env bash
# A recorded session survives the game's end however it comes: the game is
# started with --record in a real window under Xvfb, the start button is
# clicked, and the game is ended by SIGHUP (which ends it as cleanly as
# SIGTERM: exit code 0) and, in a second run, killed outright (SIGKILL, as a
# crash would end it). Both recordings hold the click, and replay headless
# into the street.
. "$(dirname "${BASH_SOURCE[0]}")/window_test.sh"

for how in HUP KILL; do
  cat >"$work/inner-$how.sh" <<INNER
#!/usr/bin/env bash
. "$here/game_window.sh"
log="$work/game-$how.log"
SDL_AUDIODRIVER=dummy "$exe" --assets "$assets" --data "$work/data-$how" --record "$work/session-$how.txt" >"\$log" 2>&1 &
pid=\$!
opened "\$log" 1 3    # the title, its curtain lifted
game_window
xdotool mousemove --window "\$win" \$((WIDTH * 764 / 1000)) \$((HEIGHT * 521 / 1000)) click 1
opened "\$log" 3 1    # the street
kill -$how "\$pid"
wait "\$pid"
echo "exit=\$?" >"$work/exit-$how.txt"
INNER
  chmod +x "$work/inner-$how.sh"
  xvfb-run -a -s "-screen 0 1280x1080x24" "$work/inner-$how.sh" || {
    echo "xvfb-run failed ($how)"; cat "$work/game-$how.log"; exit 1; }
  code="$(cat "$work/exit-$how.txt")"
  want="exit=0"; [ "$how" = KILL ] && want="exit=137"
  [ "$code" = "$want" ] || { echo "SIG$how: $code, expected $want"; cat "$work/game-$how.log"; exit 1; }
  grep -q "^down " "$work/session-$how.txt" && grep -q "^up " "$work/session-$how.txt" || {
    echo "SIG$how: the click is not in the recording:"; cat "$work/session-$how.txt"; exit 1; }
  printf 'wait 1.5\nstate\n' | cat "$work/session-$how.txt" - >"$work/replay-$how.txt"
  "$exe" --headless --script "$work/replay-$how.txt" --assets "$assets" --data "$work/replay-data-$how" \
    >"$work/replay-$how.log" 2>&1
  grep '^{' "$work/replay-$how.log" | tail -1 | grep -q '"scene":"Street"' || {
    echo "SIG$how: the recording does not replay into the street:"; cat "$work/session-$how.txt"; exit 1; }
  echo "SIG$how: $code, $(grep -c '' "$work/session-$how.txt") recorded lines replay into the street"
done
echo "recordings survive SIGHUP and SIGKILL"

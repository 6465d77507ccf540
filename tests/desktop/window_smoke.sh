#!/usr/bin/env bash
# Starts the game in a real window under Xvfb with SDL's dummy audio driver,
# grabs the screen once the title should be up, checks that something
# colourful was drawn, clicks the start button with the session recorded,
# walks into the makeup stage and paints the lips with the mouse, then asks
# the game to quit and expects a clean exit. The recorded script must replay
# headless into the street and on to the painted lips. A second game walks
# through the first shop and the toolbar's arrows to the show stage and
# presses F12: a PNG of the game's frame size must land in the pictures
# folder the desktop's user-dirs file names ("$HOME/Bilder", with no
# XDG_PICTURES_DIR set), named in the log, and no ~/Pictures be made.
. "$(dirname "${BASH_SOURCE[0]}")/window_test.sh"

cat >"$work/inner.sh" <<INNER
#!/usr/bin/env bash
SDL_AUDIODRIVER=dummy "$exe" --assets "$assets" --data "$work/data" --record "$work/session.txt" >"$work/game.log" 2>&1 &
pid=\$!
# The title asks the host to hide the banner as it opens; then its curtain
# fades. Grab the screen until it shows the title (a loaded machine may take
# long to get there); the last grab is checked below either way.
for i in \$(seq 1 900); do grep -q "host: " "$work/game.log" && break; sleep 0.1; done
for i in \$(seq 1 60); do
  sleep 1
  import -window root "$work/screen.png"
  "$here/title_shown.sh" "$work/screen.png" >/dev/null && break
done
sleep 3  # the curtain lifts before the buttons take clicks
# The start button sits at (0.764 W, 0.479 H) from the bottom left; the
# street asks the host for two things as it opens.
win=\$(xdotool search --sync --onlyvisible --name Quellora | head -1)
eval "\$(xdotool getwindowgeometry --shell "\$win")"
xdotool mousemove --window "\$win" \$((WIDTH * 764 / 1000)) \$((HEIGHT * 521 / 1000)) click 1
for i in \$(seq 1 900); do [ "\$(grep -c 'host: ' "$work/game.log")" -ge 3 ] && break; sleep 0.1; done
sleep 2
# Then paint with the mouse: lipstick over the lips in the makeup stage.
"$here/makeup_stroke.sh" "\$win" "\$WIDTH" "\$HEIGHT" "$work/game.log"
kill -TERM "\$pid"
wait "\$pid"
echo "exit=\$?" >"$work/exit.txt"
INNER
chmod +x "$work/inner.sh"
xvfb-run -a -s "-screen 0 1280x1080x24" "$work/inner.sh"
status=$?
[ $status -eq 0 ] || { echo "xvfb-run failed ($status)"; cat "$work/game.log"; exit 1; }
cat "$work/exit.txt"
grep -q "exit=0" "$work/exit.txt" || { echo "game did not quit cleanly"; cat "$work/game.log"; exit 1; }
[ -n "${QUELLORA_KEEP_SCREEN:-}" ] && cp "$work/screen.png" "$QUELLORA_KEEP_SCREEN"
"$here/title_shown.sh" "$work/screen.png" || {
  echo "the window shows no title"; cat "$work/game.log"; exit 1; }
if grep -q "missing asset" "$work/game.log"; then echo "missing assets:"; grep "missing asset" "$work/game.log"; exit 1; fi
# The recorded click replays headless: the start button leads to the street.
grep -q "^down " "$work/session.txt" && grep -q "^up " "$work/session.txt" || {
  echo "no click recorded:"; cat "$work/session.txt"; exit 1; }
# A state line a second after the first click (the street), one at the end.
awk 'BEGIN { done = 0 } { print } /^up / && !done { print "wait 1"; print "state"; done = 1 }' \
  "$work/session.txt" >"$work/replay.txt"
printf 'wait 1\nstate\n' >>"$work/replay.txt"
"$exe" --headless --script "$work/replay.txt" --assets "$assets" --data "$work/data2" >"$work/replay.log" 2>&1
grep '^{' "$work/replay.log" | head -1 | grep -q '"scene":"Street"' || {
  echo "the recorded session does not replay into the street:"; cat "$work/session.txt"; tail -c 600 "$work/replay.log"; exit 1; }
# The mouse stroke painted the lips and nothing else.
last="$(grep '^{' "$work/replay.log" | tail -1)"
for want in '"scene":"MakeUp"' '"MouthRed":{"w":180' '"EyeShadow":null' '"FaceRed":null' '"m_nCurTool":24'; do
  case "$last" in *"$want"*) ;; *)
    echo "the replayed mouse stroke does not show $want:"; grep -c '^move' "$work/session.txt"; echo "$last" | head -c 800; exit 1 ;;
  esac
done

# F12 in the show stage. Clicks are fractions of the window (from its top
# left): the start button, the first shop's sign, the toolbar's right arrow.
# Each click waits for the next screen's "host:" lines (one or two a screen).
cat >"$work/f12.sh" <<INNER
#!/usr/bin/env bash
. "$here/game_window.sh"
log="$work/f12.log"
env -u XDG_PICTURES_DIR -u XDG_CONFIG_HOME HOME="$work/home" SDL_AUDIODRIVER=dummy "$exe" --assets "$assets" --data "$work/data3" >"\$log" 2>&1 &
pid=\$!
opened "\$log" 1
game_window
click() { xdotool mousemove --window "\$win" \$((WIDTH * \$1 / 1000)) \$((HEIGHT * \$2 / 1000)) click 1; }
click 764 521; opened "\$log" 3    # the street
click 419 659; opened "\$log" 5    # the mask workshop
for n in 6 8 9 11; do click 940 200; opened "\$log" \$n; done  # spa, makeup, dress-up, show
press_f12 "\$log"
kill -TERM "\$pid"
wait "\$pid"
INNER
chmod +x "$work/f12.sh"
mkdir -p "$work/home/.config"
printf '# This file is written by xdg-user-dirs-update\nXDG_DESKTOP_DIR="$HOME/Schreibtisch"\nXDG_PICTURES_DIR="$HOME/Bilder"\n' \
  >"$work/home/.config/user-dirs.dirs"
xvfb-run -a -s "-screen 0 1280x1080x24" "$work/f12.sh" || { echo "xvfb-run failed (F12)"; cat "$work/f12.log"; exit 1; }
shots=( "$work"/home/Bilder/quellora-*.png )
[ -f "${shots[0]}" ] && [ ${#shots[@]} -eq 1 ] || {
  echo "F12 saved no picture:"; ls -laR "$work/home" 2>&1; cat "$work/f12.log"; exit 1; }
[ -e "$work/home/Pictures" ] && { echo "F12 made ~/Pictures beside the desktop's own folder"; exit 1; }
size=$(identify -format "%m %wx%h" "${shots[0]}")
[ "$size" = "PNG 768x1024" ] || { echo "F12 picture is '$size', not a 768x1024 PNG"; exit 1; }
grep -q "screenshot saved: ${shots[0]}" "$work/f12.log" || {
  echo "the log does not name the picture:"; cat "$work/f12.log"; exit 1; }
# The picture shows the show stage: close to a headless shot taken after the
# same walk (only the pulsing buttons may differ), far from any other scene.
printf 'wait 1.5\ntap 587 491\nwait 3\ntap 322 349\nwait 3\n%s\nwait 3\nshot %s\nstate\n' \
  "$(printf 'tap 722 819\nwait 3\n%.0s' 1 2 3 4)" "$work/king.png" >"$work/king.txt"
"$exe" --headless --script "$work/king.txt" --assets "$assets" --data "$work/data4" >"$work/king.log" 2>&1
grep -q '"scene":"King"' "$work/king.log" || { echo "the headless walk does not reach the show stage"; exit 1; }
rmse=$(compare -metric RMSE "${shots[0]}" "$work/king.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
echo "F12 picture against the show stage: RMSE $rmse"
awk -v r="$rmse" 'BEGIN { exit !(r != "" && r < 0.06) }' || { echo "the F12 picture is not the show stage"; exit 1; }
[ -n "${QUELLORA_KEEP_SCREEN:-}" ] && cp "${shots[0]}" "${QUELLORA_KEEP_SCREEN%.png}-f12.png"
echo "F12 picture ${shots[0]##*/}: $size"
echo "desktop window smoke test passed"

#!/usr/bin/env bash
# The window shows exactly the game's frame after frames uploaded only where
# they changed: on a screen large enough for one pixel per point, the game
# walks from the title through the street into the mask workshop (an
# ingredient dragged about), then to the face spa, which stands still; the
# window's pixels must equal those of an F12 picture of the frame.
. "$(dirname "${BASH_SOURCE[0]}")/window_test.sh"

cat >"$work/inner.sh" <<INNER
#!/usr/bin/env bash
. "$here/game_window.sh"
start_game "$exe" "$assets" "$work" 3
echo "\$X \$Y \$WIDTH \$HEIGHT" >"$work/geometry.txt"
at() { echo \$((WIDTH * \$1 / 1000)) \$((HEIGHT * \$2 / 1000)); }
xdotool mousemove --window "\$win" \$(at 764 521) click 1; opened "\$log" 3 3  # the street
xdotool mousemove --window "\$win" \$(at 419 659) click 1; opened "\$log" 5 3  # the mask workshop
xdotool mousemove --window "\$win" \$(at 500 700) mousedown 1
for i in \$(seq 1 20); do xdotool mousemove --window "\$win" \$(at \$((500 + i * 12)) \$((700 - i * 15))); sleep 0.03; done
xdotool mouseup 1
sleep 2
xdotool mousemove --window "\$win" \$(at 940 200) click 1; opened "\$log" 6 3  # the face spa
import -window root "$work/screen.png"
press_f12 "\$log"
kill -TERM "\$pid"
wait "\$pid"
INNER
chmod +x "$work/inner.sh"
xvfb-run -a -s "-screen 0 1400x1300x24" "$work/inner.sh" || {
  echo "xvfb-run failed"; cat "$work/game.log"; exit 1; }
shots=( "$work"/pictures/quellora-*.png )
[ -f "${shots[0]}" ] || { echo "F12 saved no picture:"; cat "$work/game.log"; exit 1; }
read -r x y w h <"$work/geometry.txt"
[ "$w" = 768 ] && [ "$h" = 1024 ] || { echo "the window is ${w}x$h, not one pixel per point"; exit 1; }
convert "$work/screen.png" -crop "${w}x$h+$x+$y" +repage "$work/window.png"
convert "${shots[0]}" -alpha off "$work/frame.png"
differ=$(compare -metric AE "$work/window.png" "$work/frame.png" null: 2>&1)
echo "pixels of the window that differ from the frame: $differ"
[ "$differ" = 0 ] || {
  [ -n "${QUELLORA_KEEP_SCREEN:-}" ] && cp "$work/window.png" "$QUELLORA_KEEP_SCREEN"
  echo "the window does not show the frame"; exit 1; }
echo "window matches frame"

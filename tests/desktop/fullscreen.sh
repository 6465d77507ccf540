#!/usr/bin/env bash
# The desktop's conventions in a real window under Xvfb, with a window
# manager (openbox) to carry out full-screen requests as a desktop's does:
# - the window's icon (_NET_WM_ICON) is the generated 128x128 icon, pixel for
#   pixel;
# - F11 fills the screen: the window covers it and says so in _NET_WM_STATE,
#   the frame stands in the middle at full height with black bars beside it
#   and matches an F12 picture of the frame where the title stands still,
#   and a click on the start button
#   where full screen shows it leads into the street;
# - a second F11 gives the window back at its old place and size.
. "$(dirname "${BASH_SOURCE[0]}")/window_test.sh"
icon="${3:-}"  # no icon: a build that draws none
screen_w=1280; screen_h=1080

cat >"$work/inner.sh" <<INNER
#!/usr/bin/env bash
. "$here/game_window.sh"
start_game "$exe" "$assets" "$work" 3
# The window manager comes second: a window mapped while openbox is still
# starting may never be managed (SDL then waits for it forever), while one
# that is there already is taken over as openbox starts.
openbox >"$work/wm.log" 2>&1 &
wm=\$!
managed=\$(printf '0x%x' "\$win")
for i in \$(seq 1 100); do xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "\$managed" && break; sleep 0.1; done
sleep 1
game_window
echo "\$X \$Y \$WIDTH \$HEIGHT" >"$work/window.txt"
xprop -id "\$win" -notype -f _NET_WM_ICON 32x ' = \$0+\n' _NET_WM_ICON >"$work/icon.txt"
# Full screen: wait until the window manager has made it so.
xdotool key --window "\$win" F11
for i in \$(seq 1 50); do
  eval "\$(xdotool getwindowgeometry --shell "\$win")"
  [ "\$WIDTH" = $screen_w ] && [ "\$HEIGHT" = $screen_h ] && break
  sleep 0.1
done
sleep 1
echo "\$X \$Y \$WIDTH \$HEIGHT" >"$work/full.txt"
xprop -id "\$win" _NET_WM_STATE >"$work/state.txt"
import -window root "$work/screen.png"
press_f12 "\$log"
# The start button, at (0.764 W, 0.521 H) of the frame from its top left.
frame_w=\$(($screen_h * 768 / 1024)); left=\$((($screen_w - frame_w) / 2))
xdotool mousemove --window "\$win" \$((left + frame_w * 764 / 1000)) \$(($screen_h * 521 / 1000)) click 1
opened "\$log" 3 1 || true
xdotool key --window "\$win" F11
for i in \$(seq 1 50); do
  eval "\$(xdotool getwindowgeometry --shell "\$win")"
  [ "\$WIDTH" != $screen_w ] && break
  sleep 0.1
done
sleep 0.5
game_window
echo "\$X \$Y \$WIDTH \$HEIGHT" >"$work/back.txt"
kill -TERM "\$pid"
wait "\$pid"
echo "exit=\$?" >"$work/exit.txt"
kill "\$wm"
INNER
chmod +x "$work/inner.sh"
fail() { echo "FAIL: $*"; cat "$work/game.log"; exit 1; }
xvfb-run -a -s "-screen 0 ${screen_w}x${screen_h}x24" "$work/inner.sh" || fail "xvfb-run failed"
grep -q "exit=0" "$work/exit.txt" || fail "the game did not quit cleanly"

# The icon: xprop's words are 128, 128, then the pixels as 0xAARRGGBB.
if [ -n "$icon" ]; then
  tr ',' '\n' <"$work/icon.txt" | sed -n 's/.*0x\([0-9a-f]*\).*/\1/p' |
    while read -r word; do printf '%08x\n' "0x$word"; done >"$work/icon_window.txt"
  convert "$icon" -depth 8 txt:- | sed -n 's/.* #\([0-9A-F]\{6\}\)\([0-9A-F]\{2\}\) .*/\2\1/p' |
    tr 'A-F' 'a-f' | sed '1i 00000080\n00000080' >"$work/icon_png.txt"
  [ "$(wc -l <"$work/icon_window.txt")" -eq $((2 + 128 * 128)) ] ||
    fail "the window's icon is not 128x128: $(head -c 200 "$work/icon.txt")"
  cmp -s "$work/icon_window.txt" "$work/icon_png.txt" || fail "the window's icon differs from $icon"
  echo "window icon: 128x128, the generated icon"
else
  echo "no generated icon in this build: window icon not checked"
fi

read -r x y w h <"$work/full.txt"
echo "full screen: ${w}x${h} at $x,$y (window was $(cat "$work/window.txt"))"
[ "$w $h $x $y" = "$screen_w $screen_h 0 0" ] || fail "F11 did not fill the screen"
grep -q _NET_WM_STATE_FULLSCREEN "$work/state.txt" || fail "no _NET_WM_STATE_FULLSCREEN: $(cat "$work/state.txt")"
frame_w=$((screen_h * 768 / 1024)); left=$(((screen_w - frame_w) / 2))
for bar in "$((left - 4))x${screen_h}+0+0" "$((left - 4))x${screen_h}+$((left + frame_w + 4))+0"; do
  mean=$(convert "$work/screen.png" -crop "$bar" +repage -format "%[fx:maxima]" info:)
  awk -v m="$mean" 'BEGIN { exit !(m < 0.02) }' || fail "the bar $bar is not black ($mean)"
done
convert "$work/screen.png" -crop "${frame_w}x${screen_h}+${left}+0" +repage "$work/frame.png"
shots=("$work"/pictures/quellora-*.png)
[ -f "${shots[0]}" ] || fail "F12 in full screen saved no picture"
# The title's logo and sparkles move; its curtain and jewellery box stand
# still, and there the frame must match the picture (a frame 3 pixels off
# gives an RMSE of 0.09 there).
convert "$work/frame.png" -resize 768x1024! "$work/frame768.png"
for region in 150x300+0+300 200x150+50+870; do
  rmse=$(compare -metric RMSE -extract "$region" "$work/frame768.png" "${shots[0]}" null: 2>&1 |
         sed -n 's/.*(\(.*\)).*/\1/p')
  echo "full-screen frame against the F12 picture in $region: RMSE $rmse"
  awk -v r="$rmse" 'BEGIN { exit !(r != "" && r < 0.04) }' || fail "the full-screen frame is not the game's frame"
done
[ "$(grep -c 'host: ' "$work/game.log")" -ge 3 ] || fail "the click on the full-screen start button did not open the street"

[ "$(cat "$work/back.txt")" = "$(cat "$work/window.txt")" ] ||
  fail "a second F11 left the window at $(cat "$work/back.txt"), not $(cat "$work/window.txt")"
echo "desktop full-screen test passed"

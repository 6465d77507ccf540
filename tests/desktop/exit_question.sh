#!/usr/bin/env bash
# Esc on a display that cannot show the window system's message box: an X
# server with only its built-in cursor and "fixed" fonts (the box draws with
# core fonts no such server has; machines without xfonts-base are like that
# whatever their font path) and no zenity on the game's PATH (SDL would ask
# through it next). The log must say the box could not be shown, and the
# window must show the game's own question instead: close to a headless shot
# of it, far from the title without it. Its cross takes it down and the
# title is back; in the street, Esc and its tick end the game, exit code 0.
. "$(dirname "${BASH_SOURCE[0]}")/window_test.sh"

# The headless game asks in the frame too: its shot is the reference, and
# its state line says where the tick and the cross are (window points,
# origin bottom left, on the default 768 x 1024 window).
printf 'wait 3\nback\nwait 0.5\nstate\nshot %s\n' "$work/asked.png" >"$work/asked.txt"
"$exe" --headless --script "$work/asked.txt" --assets "$assets" --data "$work/data1" >"$work/asked.log" 2>&1
spots=$(grep -o '"exitQuestion":{"yes":\[[0-9.]*,[0-9.]*\],"no":\[[0-9.]*,[0-9.]*\]' "$work/asked.log" |
  tr -c '0-9.\n' ' ')
read -r yesX yesY noX noY <<<"$(printf '%.0f ' $spots)"
[ -n "$noY" ] || { echo "the headless game asked no question:"; cat "$work/asked.log"; exit 1; }
printf 'wait 3.5\nshot %s\n' "$work/title.png" >"$work/title.txt"
"$exe" --headless --script "$work/title.txt" --assets "$assets" --data "$work/data2" >/dev/null 2>&1

mkdir "$work/nobin"
cat >"$work/inner.sh" <<INNER
#!/usr/bin/env bash
. "$here/game_window.sh"
log="$work/game.log"
PATH="$work/nobin" SDL_AUDIODRIVER=dummy "$exe" --assets "$assets" --data "$work/data3" >"\$log" 2>&1 &
pid=\$!
# seen TEXT N: waits until the log holds N lines with TEXT.
seen() {
  for i in \$(seq 1 100); do [ "\$(grep -c "\$1" "\$log")" -ge "\$2" ] && return 0; sleep 0.1; done
  echo "never logged \$2 x '\$1'" >>"\$log"; return 1
}
# click X Y: a click at a point of the 768 x 1024 game (origin bottom left).
click() { xdotool mousemove --window "\$win" \$((WIDTH * \$1 / 768)) \$((HEIGHT * (1024 - \$2) / 1024)) click 1; }
opened "\$log" 1 3
game_window
xdotool key --window "\$win" Escape
seen "exit question: the message box cannot be shown" 1
sleep 1
import -window "\$win" "$work/window-asked.png"
click $noX $noY
seen "exit question: the player stays" 1
sleep 1
import -window "\$win" "$work/window-no.png"
click 587 491; opened "\$log" 3    # the start button: the street
xdotool key --window "\$win" Escape
seen "exit question: the message box cannot be shown" 2
sleep 0.5
click $yesX $yesY
for i in \$(seq 1 100); do kill -0 "\$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "\$pid" 2>/dev/null; then echo "still running" >"$work/exit.txt"; kill -TERM "\$pid"; fi
wait "\$pid"
echo "exit=\$?" >>"$work/exit.txt"
INNER
chmod +x "$work/inner.sh"
xvfb-run -a -s "-screen 0 1280x1080x24 -fp built-ins" "$work/inner.sh" || {
  echo "xvfb-run failed"; cat "$work/game.log"; exit 1; }
fail() { echo "$1"; cat "$work/game.log"; exit 1; }
grep -q "exit question: the message box cannot be shown (" "$work/game.log" ||
  fail "the log does not say the message box failed"
[ -f "$work/window-asked.png" ] && [ -f "$work/window-no.png" ] || fail "no window grabs"
# rmse A B: the root mean square difference of two pictures, the window's
# grab scaled to the game's frame.
rmse() {
  convert "$1" -resize '768x1024!' "$work/scaled.png"
  compare -metric RMSE "$work/scaled.png" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}
asked=$(rmse "$work/window-asked.png" "$work/asked.png")
askedTitle=$(rmse "$work/window-asked.png" "$work/title.png")
no=$(rmse "$work/window-no.png" "$work/title.png")
noAsked=$(rmse "$work/window-no.png" "$work/asked.png")
echo "after Esc: RMSE $asked to the question, $askedTitle to the title"
echo "after the cross: RMSE $no to the title, $noAsked to the question"
[ -n "${QUELLORA_KEEP_SCREEN:-}" ] && cp "$work/window-asked.png" "$QUELLORA_KEEP_SCREEN"
awk -v a="$asked" -v t="$askedTitle" 'BEGIN { exit !(a != "" && a < 0.06 && t > 2 * a) }' ||
  fail "the window does not show the question after Esc"
# (The title bobs and its button pulses: the grab and the shot differ there.)
awk -v a="$noAsked" -v t="$no" 'BEGIN { exit !(t != "" && t < 0.2 && a > 3 * t) }' ||
  fail "the question is still up after its cross"
cat "$work/exit.txt"
grep -qx "exit=0" "$work/exit.txt" || fail "the tick did not end the game cleanly"
grep -q "exit question: the player chose to leave" "$work/game.log" || fail "the tick was not logged"
echo "exit question test passed"

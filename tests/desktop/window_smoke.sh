#!/usr/bin/env bash
# Starts the game in a real window under Xvfb with SDL's dummy audio driver,
# grabs the screen once the title should be up, checks that something
# colourful was drawn, then asks the game to quit and expects a clean exit.
set -u
exe="$1"; assets="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT

cat >"$work/inner.sh" <<INNER
#!/usr/bin/env bash
SDL_AUDIODRIVER=dummy "$exe" --assets "$assets" --data "$work/data" >"$work/game.log" 2>&1 &
pid=\$!
sleep 6
import -window root "$work/screen.png"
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
# The title is full of colour; a blank or black screen has almost none.
spread=$(convert "$work/screen.png" -colorspace Gray -format "%[fx:standard_deviation]" info:)
colours=$(convert "$work/screen.png" -format "%k" info:)
echo "grey spread $spread, $colours colours"
[ -n "${QUELLORA_KEEP_SCREEN:-}" ] && cp "$work/screen.png" "$QUELLORA_KEEP_SCREEN"
awk -v s="$spread" -v c="$colours" 'BEGIN { exit !(s > 0.05 && c > 500) }' || {
  echo "the window shows no title"; cat "$work/game.log"; exit 1; }
if grep -q "missing asset" "$work/game.log"; then echo "missing assets:"; grep "missing asset" "$work/game.log"; exit 1; fi
echo "desktop window smoke test passed"

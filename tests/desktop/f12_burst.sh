#!/usr/bin/env bash
# A burst of F12 in a real window under Xvfb: eight presses 30 ms apart give
# eight whole pictures of the frame, each under a name of its own, and eight
# "screenshot saved" lines.
. "$(dirname "${BASH_SOURCE[0]}")/window_test.sh"
cat >"$work/inner.sh" <<INNER
#!/usr/bin/env bash
. "$here/game_window.sh"
start_game "$exe" "$assets" "$work"
xdotool key --window "\$win" --delay 30 F12 F12 F12 F12 F12 F12 F12 F12
for i in \$(seq 1 300); do [ "\$(grep -c 'screenshot' "\$log")" -ge 8 ] && break; sleep 0.1; done
kill -TERM "\$pid"
wait "\$pid"
INNER
chmod +x "$work/inner.sh"
xvfb-run -a -s "-screen 0 1280x1080x24" "$work/inner.sh" || { echo "xvfb-run failed"; cat "$work/game.log"; exit 1; }
saved=$(grep -c "screenshot saved: " "$work/game.log")
[ "$saved" -eq 8 ] || { echo "$saved of 8 presses saved:"; grep screenshot "$work/game.log"; exit 1; }
ls "$work/pictures" | grep -v '\.png$' && { echo "files left beside the pictures"; exit 1; }
n=0
for f in "$work"/pictures/quellora-*.png; do
  size=$(identify -format "%m %wx%h" "$f") || { echo "${f##*/} is not a whole picture"; exit 1; }
  [ "$size" = "PNG 768x1024" ] || { echo "${f##*/} is '$size'"; exit 1; }
  # The decoder reads every row: a picture with another's bytes after its end, or cut short, fails.
  convert "$f" -format '%#' info: >/dev/null 2>"$work/err.txt" && [ ! -s "$work/err.txt" ] ||
    { echo "${f##*/} is damaged:"; cat "$work/err.txt"; exit 1; }
  n=$((n + 1))
done
[ $n -eq 8 ] || { echo "$n pictures for 8 presses:"; ls -la "$work/pictures"; exit 1; }
echo "8 presses: 8 pictures"

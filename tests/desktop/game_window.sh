# Sourced by the window tests' scripts that drive the game under Xvfb.

# opened LOG N [SETTLE]: waits until LOG holds N "host: " lines in all (every
# screen asks the host for something as it opens), then lets the screen
# settle for SETTLE seconds (2 by default). A slow build (the sanitizers)
# walks as surely as a fast one. Gives up after a minute.
opened() {
  for i in $(seq 1 600); do
    [ "$(grep -c 'host: ' "$1")" -ge "$2" ] && { sleep "${3:-2}"; return 0; }
    sleep 0.1
  done
  echo "screen $2 never opened" >>"$1"; return 1
}

# game_window: sets win to the game's window and X, Y, WIDTH, HEIGHT to its
# geometry.
game_window() {
  win=$(xdotool search --sync --onlyvisible --name Quellora | head -1)
  eval "$(xdotool getwindowgeometry --shell "$win")"
}

# press_f12 LOG: asks for a picture of the frame and waits until LOG says
# how that went.
press_f12() {
  xdotool key --window "$win" F12
  for i in $(seq 1 100); do grep -q "screenshot saved\|screenshot not saved" "$1" && break; sleep 0.1; done
}

# start_game EXE ASSETS WORK [SETTLE]: starts the game on SDL's dummy sound
# device, its data in WORK/data, its F12 pictures going to WORK/pictures and
# its output to WORK/game.log (log names that file, pid is the game's), then
# waits for the title as opened does and finds its window as game_window.
start_game() {
  log="$3/game.log"
  XDG_PICTURES_DIR="$3/pictures" SDL_AUDIODRIVER=dummy "$1" --assets "$2" --data "$3/data" >"$log" 2>&1 &
  pid=$!
  opened "$log" 1 "${4:-2}"
  game_window
}

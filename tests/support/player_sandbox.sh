# A player of its own for an end-to-end run, sourced after xvfb_session.sh: a program directory with
# the digit font and the help file beside the executable, a settings directory whose [mci] key
# points at a virtual disc, a data directory for the database ($work/data/vorn), and the log.
# Gives: $work, $vorn_pid, $window, fail <message>, player_sandbox, player_start, player_open,
# player_close, title, wait_title, key, count_colour.

work=$(mktemp -d)
xvfb_remove_on_exit "$work"
vorn_pid=""
xvfb_kill_on_exit vorn_pid

fail() {
  echo "FAIL: $*"
  echo "--- player output:"
  cat "$work/vorn.log" 2>/dev/null
  exit 1
}

# player_sandbox <vorn executable> <virtual disc text> <vorn.ini text>
player_sandbox() {
  mkdir -p "$work/bin" "$work/config/vorn" "$work/runtime"
  chmod 700 "$work/runtime"
  cp "$1" "$work/bin/vorn"
  local file
  for file in cdfont.fon vorn.hlp; do
    cp "$(dirname "$1")/$file" "$work/bin/" || fail "$file is not beside the player"
  done
  printf '%b' "$2" >"$work/disc.txt"
  printf '[mci]\ncdaudio=virtual:%s/disc.txt\n' "$work" >"$work/config/vorn/system.ini"
  printf '%b' "$3" >"$work/config/vorn/vorn.ini"
}

# player_env <command> [args]: runs the command with the sandbox's folders and, unless the
# caller names another, SDL's dummy audio driver.
player_env() {
  XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data" \
    XDG_CACHE_HOME="$work/cache" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$@"
}

# player_start: starts the player in the background, its output added to the log. The
# background shell becomes the player (exec), so $vorn_pid is the player's own.
player_start() {
  player_env exec "$work/bin/vorn" >>"$work/vorn.log" 2>&1 &
  vorn_pid=$!
}

# player_open: player_start, then waits for the main window ($window) and gives it the focus.
player_open() {
  player_start
  window=$(xvfb_wait_for_window '^Vorn -' 10) || fail "no player window"
  xdotool windowfocus "$window" 2>/dev/null
  sleep 1
}

# player_close: Alt+F4 on the main window ($window); the player must end, with status 0.
player_close() {
  xdotool key --window "$window" alt+F4
  xvfb_wait_exit "$vorn_pid" || fail "the player did not exit after Alt+F4"
  vorn_pid=""
  [ "$xvfb_exit_status" -eq 0 ] || fail "the player exited with status $xvfb_exit_status"
}

title() { xdotool getwindowname "$window"; }
# wait_title <extended regular expression> [seconds, default 5]: until the main window's title matches.
wait_title() {
  for _ in $(seq 1 $((${2:-5} * 10))); do
    [[ "$(title)" =~ $1 ]] && return 0
    sleep 0.1
  done
  return 1
}

# key <key>...: to the window that has the focus, as a user's keys go, then a moment to act.
key() {
  xdotool key "$@"
  sleep 0.3
}

# count_colour <colour> <width>x<height>+<x>+<y>: pixels of a colour (ImageMagick name, e.g. lime)
# in a region of the main window's client area.
count_colour() {
  import -window "$window" "$work/client.png" 2>/dev/null || return 1
  convert "$work/client.png" -crop "$2" +repage -fill black +opaque "$1" -fill white -opaque "$1" \
    -format '%[fx:round(mean*w*h)]' info:
}

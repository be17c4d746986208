# A player of its own for an end-to-end run, sourced after xvfb_session.sh: a program directory with
# the digit font and the help file beside the executable, a settings directory whose [mci] key
# points at a virtual disc, a data directory for the database ($work/data/vorn), and the log.
# Gives: $work, $vorn_pid, fail <message>, player_sandbox, player_start.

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

# player_start: starts the player in the background, its output added to the log.
player_start() {
  XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data" \
    SDL_AUDIODRIVER=dummy "$work/bin/vorn" >>"$work/vorn.log" 2>&1 &
  vorn_pid=$!
}

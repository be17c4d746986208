#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line of the real executable: --help and --version on standard output, an unknown
# option or a second file with the usage on standard error and status 2, a missing disc image with
# status 1 and no window; a transport option with no player running fails (status 1) but for
# --play. Then, on a private session bus under Xvfb, `vorn disc.cue` plays that image in place of
# the configured drive: its first track's length reaches MPRIS; `vorn --next`, `--pause`, `--play`,
# `--stop` and `--eject` from another start reach the running player and exit 0; and with no
# player running, `vorn --play disc.cue` starts one that plays.
# Usage: command_line.sh <vorn executable> <output directory>
# The Xvfb part exits 77 (skipped) when Xvfb, xdotool, dbus-run-session or playerctl is missing.
set -u
source "$(dirname "$0")/../support/private_bus.sh"
on_private_bus "$0" "$@"
source "$(dirname "$0")/../support/xvfb_session.sh"
source "$(dirname "$0")/../support/player_sandbox.sh"
vorn=$1
out=$2
mkdir -p "$out"

# run <args...>: sets status, stdout and stderr of one run of the player.
run() {
  mkdir -p -m 700 "$work/no-player"
  XDG_RUNTIME_DIR="$work/no-player" "$vorn" "$@" >"$work/out.txt" 2>"$work/err.txt" </dev/null
  status=$?
  stdout=$(cat "$work/out.txt")
  stderr=$(cat "$work/err.txt")
}

# args | status | what standard output starts with | what standard error holds
while IFS='|' read -r args want_status want_out want_err; do
  # shellcheck disable=SC2086
  run $args
  [ "$status" = "$want_status" ] || fail "vorn $args: status $status, expected $want_status"
  [[ "$stdout" == "$want_out"* ]] || fail "vorn $args: standard output '$stdout'"
  if [ -z "$want_err" ]; then
    [ -z "$stderr" ] || fail "vorn $args: standard error '$stderr'"
  else
    grep -qF -- "$want_err" <<<"$stderr" || fail "vorn $args: standard error lacks '$want_err': $stderr"
  fi
done <<'CASES'
--help|0|Usage: vorn [--play] [CUESHEET]|
--next|1||no player is running
--stop --eject|2||one of --play, --pause, --stop, --next, --previous and --eject at a time
--version|0|vorn 1.|
--bogus|2||unknown option '--bogus'
-x|2||Usage: vorn
one.cue two.cue|2||one disc image at a time
/nonexistent/disc.cue|1||/nonexistent/disc.cue: no such file
CASES

xvfb_require_tools playerctl
[ -n "${VORN_PRIVATE_BUS:-}" ] || { echo "SKIP: dbus-run-session is not installed"; exit 77; }

# A disc image of two tracks, 3 and 2 seconds of silence, one WAV file each.
wav() {  # wav <file> <seconds>: 44.1 kHz, 16-bit stereo silence
  local bytes=$(($2 * 44100 * 4))
  le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\x$(printf %02x $((($1 >> 16) & 255)))\\x$(printf %02x $((($1 >> 24) & 255)))"; }
  {
    printf 'RIFF'; le32 $((36 + bytes)); printf 'WAVEfmt '; le32 16
    printf '\x01\x00\x02\x00'; le32 44100; le32 176400; printf '\x04\x00\x10\x00'
    printf 'data'; le32 "$bytes"
    head -c "$bytes" /dev/zero
  } >"$1"
}
player_sandbox "$vorn" 'track 4:00\ntrack 3:20\ntrack 2:05\n' '[config]\nxpos=40\nypos=30\ntitle=0\n'
mkdir -p "$work/image"
wav "$work/image/one.wav" 3
wav "$work/image/two.wav" 2
printf 'FILE "one.wav" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\nFILE "two.wav" WAVE\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n' \
  >"$work/image/disc.cue"

xvfb_start --scan --wm
(cd "$work/image" && player_env exec "$work/bin/vorn" disc.cue >>"$work/vorn.log" 2>&1) &
vorn_pid=$!
window=$(xvfb_wait_for_window '^Vorn -' 10) || fail "vorn disc.cue: no player window"
for _ in $(seq 1 50); do
  [ "$(playerctl --player=vorn metadata mpris:length 2>/dev/null)" = 3000000 ] && break
  sleep 0.1
done
length=$(playerctl --player=vorn metadata mpris:length 2>&1)
[ "$length" = 3000000 ] || fail "vorn disc.cue: the first track lasts $length us, not the image's 3 s"

# Ends the player as a logout would (SIGTERM ends it as File > Exit does).
end_player() {
  kill -TERM "$vorn_pid"
  xvfb_wait_exit "$vorn_pid" || fail "the player did not end on SIGTERM"
  [ "$xvfb_exit_status" = 0 ] || fail "the player ended with status $xvfb_exit_status"
  vorn_pid=""
}
# remote <option>: a later start with that option, in the running player's session.
remote() {
  player_env "$work/bin/vorn" "$1" >>"$work/vorn.log" 2>&1 </dev/null
  local status=$?
  [ "$status" = 0 ] || fail "vorn $1 with a player running: status $status"
}
# wait_for <playerctl arguments...> = <value>: up to 5 s for MPRIS to say so.
wait_for() {
  local want=${*: -1} args=("${@:1:$#-2}")
  for _ in $(seq 1 50); do
    [ "$(playerctl --player=vorn "${args[@]}" 2>/dev/null)" = "$want" ] && return 0
    sleep 0.1
  done
  return 1
}
remote --next
wait_for metadata xesam:trackNumber = 2 || fail "vorn --next: track $(playerctl --player=vorn metadata xesam:trackNumber 2>&1)"
remote --play
wait_for status = Playing || fail "vorn --play: $(playerctl --player=vorn status 2>&1)"
remote --pause
wait_for status = Paused || fail "vorn --pause: $(playerctl --player=vorn status 2>&1)"
remote --stop
wait_for status = Stopped || fail "vorn --stop: $(playerctl --player=vorn status 2>&1)"
remote --eject
wait_for metadata xesam:trackNumber = "" || fail "vorn --eject: still track $(playerctl --player=vorn metadata xesam:trackNumber 2>&1)"
import -window root "$out/command-line-ejected.png" 2>/dev/null

end_player

# --play with no player running starts one that plays.
(cd "$work/image" && player_env exec "$work/bin/vorn" --play disc.cue >>"$work/vorn.log" 2>&1) &
vorn_pid=$!
window=$(xvfb_wait_for_window '^Vorn -' 10) || fail "vorn --play disc.cue: no player window"
wait_for status = Playing || fail "vorn --play disc.cue: $(playerctl --player=vorn status 2>&1)"
end_player
echo "PASS"

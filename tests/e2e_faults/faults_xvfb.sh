#!/bin/bash
# End-to-end: the real player in the sdl host under Xvfb, with openbox, driven with xdotool.
# A local process connects to the single-instance socket and stays silent: the window still
# answers the keyboard (Shift+F8 switches to the compact window), and a second start still
# restores the minimised player and exits at once.
# Usage: faults_xvfb.sh <vorn executable> <output directory>
# Exits 77 (skipped) when Xvfb, xdotool, openbox, xprop or python3 is missing.
set -u
source "$(dirname "$0")/../support/xvfb_session.sh"
source "$(dirname "$0")/../support/player_sandbox.sh"
vorn=$1
out=$2
xvfb_require_tools openbox xprop python3
mkdir -p "$out"

mkdir -p "$work/db"
player_sandbox "$vorn" 'track 4:58:33\ntrack 3:20\ntrack 2:05:40\n' \
  "[config]\nxpos=40\nypos=30\ndatafile=$work/db/\n"
xvfb_start --wm

# wait_state <window> <Normal|Iconic>: up to 5 s for the window manager's state of the window.
wait_state() {
  for _ in $(seq 1 50); do
    xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: $2" && return 0
    sleep 0.1
  done
  return 1
}
window_size() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }
wait_size_change() {  # wait_size_change <window> <old size>: up to 5 s
  for _ in $(seq 1 50); do
    [ "$(window_size "$1")" != "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

player_start
window=$(xvfb_wait_for_window '^Vorn -' 20) || fail "no player window"
xdotool windowactivate --sync "$window" 2>/dev/null
sleep 1
socket="$work/runtime/Vorn.sock"
[ -S "$socket" ] || fail "no instance socket at $socket"
python3 -c 'import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.connect(sys.argv[1]); time.sleep(30)' "$socket" &
silent=$!
xvfb_kill_on_exit silent
sleep 0.5
before=$(window_size "$window")
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key shift+F8
wait_size_change "$window" "$before" || fail "the window did not answer Shift+F8 while a client was silent"
import -window root "$out/vorn-faults-silent-client.png" 2>/dev/null

minimised=0
for _ in 1 2 3; do
  xdotool windowminimize "$window"
  wait_state "$window" Iconic && minimised=1 && break
done
[ "$minimised" = 1 ] || fail "the window did not minimise: $(xprop -id "$window" WM_STATE 2>&1)"
player_env timeout 10 "$work/bin/vorn" >>"$work/vorn.log" 2>&1
second=$?
[ "$second" -eq 0 ] || fail "the second start ended with status $second"
wait_state "$window" Normal || fail "the second start did not restore the player"
kill "$silent" 2>/dev/null
player_close

echo "PASS"

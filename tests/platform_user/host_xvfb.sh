#!/bin/bash
# End-to-end: the sdl host under Xvfb and openbox, driven with xdotool. A window placed at outer
# (100, 100) has its frame there; the menu opens on a click and a choice arrives as WM_COMMAND;
# a second start restores the minimised window; Exit ends the program.
# Usage: host_xvfb.sh <host_demo executable> <output directory>. Exits 77 when a tool is missing.
set -u
source "$(dirname "$0")/../support/xvfb_session.sh"
demo=$1
out=$2
xvfb_require_tools openbox
mkdir -p "$out"
log="$out/host-xvfb.log"
rm -f "$log"
demo_pid=""
xvfb_kill_on_exit demo_pid
runtime=$(mktemp -d)
xvfb_remove_on_exit "$runtime"
fail() {
  echo "FAIL: $*"
  echo "--- events:"
  cat "$log" 2>/dev/null
  exit 1
}
xvfb_start --wm
export SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="$runtime"
export HOST_DEMO_LOG="$log"
"$demo" &
demo_pid=$!
wait_for() {  # wait_for <pattern>: up to 10 s for a line of the log
  for _ in $(seq 1 100); do
    grep -qx -- "$1" "$log" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
wait_for "ready" || fail "the demo did not start"
window=$(xdotool search --sync --name "Host Demo" | head -1)
[ -n "$window" ] || fail "no demo window"
sleep 0.7

# The surface (the client area with its menu bar) lies inside the desktop's frame, whose corner
# is at (100, 100). xwininfo gives the surface's corner and its offset inside the frame.
info=$(xwininfo -id "$window")
X=$(echo "$info" | awk '/Absolute upper-left X/ {print $NF}')
Y=$(echo "$info" | awk '/Absolute upper-left Y/ {print $NF}')
RX=$(echo "$info" | awk '/Relative upper-left X/ {print $NF}')
RY=$(echo "$info" | awk '/Relative upper-left Y/ {print $NF}')
WIDTH=$(echo "$info" | awk '/Width:/ {print $NF}')
HEIGHT=$(echo "$info" | awk '/Height:/ {print $NF}')
echo "surface at $X,$Y size ${WIDTH}x$HEIGHT; frame corner $((X - RX)),$((Y - RY))"
[ "$WIDTH" = 344 ] || fail "surface width $WIDTH, expected 344"
[ "$HEIGHT" = 192 ] || fail "surface height $HEIGHT, expected 192"
[ $((X - RX)) = 100 ] && [ $((Y - RY)) = 100 ] || fail "the frame's corner is not at (100, 100)"

# Open File by mouse (the bar is the surface's first 18 rows) and choose Ping.
xdotool mousemove $((X + 12)) $((Y + 9)) click 1
sleep 0.5
xdotool mousemove $((X + 30)) $((Y + 18 + 10)) click 1
wait_for "command 42" || fail "Ping was not chosen by mouse"
# A grayed item does nothing; Escape closes the menu.
xdotool mousemove $((X + 12)) $((Y + 9)) click 1
sleep 0.4
xdotool mousemove $((X + 30)) $((Y + 18 + 28)) click 1
sleep 0.3
xdotool key Escape Escape
sleep 0.3
grep -qx "command 43" "$log" && fail "a grayed item was chosen"

# The keyboard: Alt+F, then P.
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key alt+f
sleep 0.4
xdotool key p
for _ in $(seq 1 50); do
  [ "$(grep -cx 'command 42' "$log")" -ge 2 ] && break
  sleep 0.1
done
[ "$(grep -cx 'command 42' "$log")" -ge 2 ] || fail "Alt+F, P did not choose Ping"

# Minimise, then start a second instance: it restores the first and ends.
xdotool windowminimize "$window"
wait_for "minimized" || fail "the window did not hear of its minimising"
"$demo" || fail "the second start failed (status $?)"
wait_for "second 1" || fail "the second start did not reach the first"
wait_for "restored" || fail "the first instance was not restored"

# Exit from the menu ends the program.
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key alt+f
sleep 0.4
xdotool key x
wait_for "end" || fail "Exit did not end the program"
wait "$demo_pid"
status=$?
demo_pid=""
[ "$status" = 0 ] || fail "the program ended with status $status"
echo "PASS"

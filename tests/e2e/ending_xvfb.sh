#!/bin/bash
# End-to-end, the real player under Xvfb with openbox: a mouse click on Random order while stopped
# leaves the player stopped (red digits), and SIGTERM ends the player with status 0 and its
# settings written whatever is open: View Database, a message box, the File menu.
# Usage: ending_xvfb.sh <vorn executable> <output directory>
# Exits 77 (skipped) when Xvfb, xdotool, openbox or ImageMagick is missing.
set -u
source "$(dirname "$0")/../support/xvfb_session.sh"
source "$(dirname "$0")/../support/player_sandbox.sh"
vorn=$1
out=$2
xvfb_require_tools import convert openbox
mkdir -p "$out"

disc='track 4:58:33\ntrack 3:20\ntrack 2:05:40\n'
player_sandbox "$vorn" "$disc" '[config]\nxpos=40\nypos=30\n'
xvfb_start --wm

window=""
start_player() {
  player_start
  window=$(xvfb_wait_for_window --visible '^Vorn -' 10) || fail "no player window"
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null
  sleep 1.5
}
# term_ends_player <what is open>: SIGTERM now; the player must end with 0 and write vorn.ini.
term_ends_player() {
  kill -TERM "$vorn_pid"
  xvfb_wait_exit "$vorn_pid" || fail "SIGTERM with $1: the player did not end"
  vorn_pid=""
  [ "$xvfb_exit_status" -eq 0 ] || fail "SIGTERM with $1: exit status $xvfb_exit_status"
  grep -q '^winstate=' "$work/config/vorn/vorn.ini" || fail "SIGTERM with $1: no settings written"
  rm -f "$work/config/vorn/vorn.ini"
}

# 1. A click on Random order while stopped: shuffled, still stopped, digits red.
start_player
digits="80x22+258+163"
[ "$(count_colour red "$digits")" -gt 20 ] || fail "the stopped digits are not red"
# The Random order button, the sixth of the row of eight 28-pixel buttons that starts at (8, 158)
# below the menu bar: its middle.
xdotool mousemove --window "$window" 162 172 click 1
sleep 2
import -window "$window" "$out/random-click-stopped.png" 2>/dev/null
[ "$(count_colour red "$digits")" -gt 20 ] || fail "a click on Random order started playing (digits not red)"
[ "$(count_colour lime "$digits")" -eq 0 ] || fail "a click on Random order started playing (green digits)"
[[ "$(xdotool getwindowname "$window")" =~ ^Vorn\ -\ ?$ ]] || fail "title after Random: $(xdotool getwindowname "$window")"

# 2. SIGTERM with View Database open.
xdotool key --window "$window" ctrl+d
xvfb_wait_for_window --visible '^View Database' 5 >/dev/null || fail "View Database did not open"
import -window root "$out/term-view-database.png" 2>/dev/null
term_ends_player "View Database open"

# 3. SIGTERM with a message box up: New Disc's Assign with no disc in the drive.
printf '' >"$work/disc.txt"
start_player
xdotool key --window "$window" ctrl+a
newdisc=$(xvfb_wait_for_window --visible '^New Disc' 5) || fail "New Disc did not open"
# A dialog just mapped may not take keys yet (slow under the sanitizers): Alt+A again until it has.
for _ in 1 2 3; do
  xdotool key --window "$newdisc" alt+a
  xvfb_wait_for_window --visible '^Vorn$' 5 >/dev/null && break
done
xvfb_wait_for_window --visible '^Vorn$' 1 >/dev/null || fail "no message box"
import -window root "$out/term-message-box.png" 2>/dev/null
term_ends_player "a message box up"

# 4. SIGTERM during menu tracking: the File menu open.
printf '%b' "$disc" >"$work/disc.txt"
start_player
xdotool key --window "$window" alt+f
sleep 1
import -window root "$out/term-menu.png" 2>/dev/null
term_ends_player "the File menu open"

echo "PASS"

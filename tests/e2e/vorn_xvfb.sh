#!/bin/bash
# End-to-end: the real player in the sdl host under Xvfb with a virtual disc, driven with xdotool.
# Usage: vorn_xvfb.sh <vorn executable> <output directory> [<screenshot directory>]
# Shift+F1 starts playing (the title names the track, the digits turn green), Shift+F8 switches to
# the compact window and back, Alt+F4 closes the player, which writes its settings file. With a
# screenshot directory, the four pictures of the README are taken on the way.
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing.
set -u
source "$(dirname "$0")/../support/xvfb_session.sh"
source "$(dirname "$0")/../support/player_sandbox.sh"
vorn=$1
out=$2
shots=${3:-}
xvfb_require_tools import convert

mkdir -p "$out"

# A program directory of its own (the database goes to the data directory), a settings
# directory with the virtual drive, and a three-track disc.
player_sandbox "$vorn" 'track 4:58:33\ntrack 3:20\ntrack 2:05:40\n' '[config]\nxpos=40\nypos=30\ntitle=0\n'

# A window manager draws the frames the screenshots show; the test runs without one too.
xvfb_start --scan --wm

player_start

window=$(xvfb_wait_for_window '^Vorn -' 10) || fail "no player window"

# The client area's size as the window system sees it.
client_size() { xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}'; }
# Counts the pixels of a colour (ImageMagick name, e.g. lime) in a region of the client area.
key() {
  xdotool key --window "$window" "$1"
  sleep 0.6
}
shot() {  # shot <name>: the window with its frame
  [ -n "$shots" ] || return 0
  mkdir -p "$shots"
  import -frame -window "$window" "$shots/$1.png" 2>/dev/null || echo "note: screenshot $1 failed"
}

xdotool windowfocus "$window" 2>/dev/null
sleep 1
# An unknown disc: no disc title yet.
wait_title "^Vorn - ?$" || fail "title before playing: '$(title)'"
[ "$(client_size)" = "344x192" ] || fail "expanded client area $(client_size), expected 344x192"
# The digit panel: track number and time at y 147 of the client area, below the 18-pixel menu bar.
digits="80x22+258+163"
[ "$(count_colour red "$digits")" -gt 20 ] || fail "the stopped digits are not red"
shot vorn-expanded-stopped

key shift+F1
wait_title "^Vorn - Track 1$" || fail "Shift+F1: title '$(title)', expected 'Vorn - Track 1'"
sleep 1.5
[ "$(count_colour lime "$digits")" -gt 20 ] || fail "Shift+F1: the digits did not turn green"
[ "$(count_colour red "$digits")" -eq 0 ] || fail "Shift+F1: red digits left while playing"
shot vorn-expanded-playing

key shift+F8
[ "$(client_size)" = "328x27" ] || fail "Shift+F8: compact client area $(client_size), expected 328x27"
[ "$(count_colour lime "80x22+258+3")" -gt 20 ] || fail "compact: no green digits"
shot vorn-compact-playing
key shift+F2
[ "$(count_colour red "80x22+258+3")" -gt 20 ] || fail "Shift+F2: the compact digits are not red"
shot vorn-compact-stopped

key shift+F8
[ "$(client_size)" = "344x192" ] || fail "Shift+F8 again: client area $(client_size), expected 344x192"

rm -f "$work/config/vorn/vorn.ini"
key alt+F4
xvfb_wait_exit "$vorn_pid" || fail "the player did not exit after Alt+F4"
vorn_pid=""
[ "$xvfb_exit_status" -eq 0 ] || fail "the player exited with status $xvfb_exit_status"
settings=$(tr -d '\r' <"$work/config/vorn/vorn.ini" 2>/dev/null)
cp "$work/config/vorn/vorn.ini" "$out/vorn-e2e.ini" 2>/dev/null
for line in '\[config\]' 'winstate=0' 'ontop=0' 'xpos=[0-9-]*' 'ypos=[0-9-]*'; do
  grep -qx -- "$line" <<<"$settings" || fail "settings file lacks '$line': $settings"
done
[ -e "$work/data/vorn/vorn.idx" ] || fail "no database in the data directory"
[ ! -e "$work/bin/vorn.idx" ] || fail "a database beside the player"
echo "PASS"

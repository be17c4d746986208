#!/bin/bash
# Screenshots of every dialog of the real player (sdl host) under Xvfb, opened by keyboard the way
# a user opens them: Edit Disc, Program Disc, New Disc with Number of Tracks, View Database,
# Configuration, Volume and About. Each picture is the whole 640 x 480 screen.
# Usage: dialogs_xvfb.sh <vorn executable> <screenshot directory>
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing; 1 when a dialog does
# not appear.
set -u
source "$(dirname "$0")/../support/xvfb_session.sh"
source "$(dirname "$0")/../support/player_sandbox.sh"
vorn=$1
shots=$2
xvfb_require_tools import

mkdir -p "$shots"

player_sandbox "$vorn" 'track 4:58:33\ntrack 3:20\ntrack 2:05:40\ntrack 6:12\ntrack 3:48:10\n' '[config]\nxpos=8\nypos=8\n'

xvfb_start --scan --wm

player_start

window=$(xvfb_wait_for_window '^Vorn -' 10) || fail "no player window"
xdotool windowfocus "$window" 2>/dev/null
sleep 1.5

# The dialog with this caption, waited for up to 5 s.
dialog() {
  local id
  id=$(xvfb_wait_for_window --visible "^$1\$" 5) || fail "no '$1' window"
  sleep 0.8
  echo "$id"
}
# Input goes to the window that has the focus, as a user's keys would.
focus() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null
  sleep 0.2
}
keys() {  # keys <window> <key>...: each key to that window, then a moment to draw
  focus "$1"
  shift
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.15
  done
  sleep 0.6
}
typed() {
  focus "$1"
  [ -n "$2" ] && xdotool type --delay 40 "$2"
  sleep 0.4
}
shot() {
  import -window root "$shots/$1.png" 2>/dev/null || fail "screenshot $1"
  echo "shot $1"
}

# Edit Disc: name the disc so that the other dialogs show it.
keys "$window" ctrl+e
d=$(dialog "Edit Disc") || { echo "$d"; exit 1; }
typed "$d" "John Coltrane"
keys "$d" Tab
typed "$d" "Blue Train"
keys "$d" Tab
typed "$d" "Blue Train"
keys "$d" Down
typed "$d" "Moment's Notice"
keys "$d" Down
typed "$d" "Locomotion"
shot vorn-dialog-edit-disc
keys "$d" Return
sleep 1

# Program Disc, as it opens.
keys "$window" ctrl+p
d=$(dialog "Program Disc") || { echo "$d"; exit 1; }
shot vorn-dialog-program-disc
keys "$d" Escape

# New Disc and its Number of Tracks.
keys "$window" ctrl+a
d=$(dialog "New Disc") || { echo "$d"; exit 1; }
keys "$d" Return
n=$(dialog "Number of Tracks") || { echo "$n"; exit 1; }
typed "$n" "6"
shot vorn-dialog-number-of-tracks
keys "$n" Return
sleep 0.5
d=$(dialog "New Disc") || { echo "$d"; exit 1; }
keys "$d" Tab
typed "$d" "Miles Davis"
keys "$d" Tab
typed "$d" "Kind of Blue"
keys "$d" Tab
typed "$d" "So What"
keys "$d" Down
typed "$d" "Freddie Freeloader"
shot vorn-dialog-new-disc
keys "$d" Return
sleep 1

# View Database.
keys "$window" ctrl+d
d=$(dialog "View Database") || { echo "$d"; exit 1; }
shot vorn-dialog-view-database
keys "$d" Escape

# Configuration, from the File menu.
keys "$window" alt+f o
d=$(dialog "Configuration") || { echo "$d"; exit 1; }
shot vorn-dialog-configuration
keys "$d" Escape

# Volume.
keys "$window" ctrl+v
d=$(dialog "Volume") || { echo "$d"; exit 1; }
keys "$d" Left Left Left Left Left Left Left Left
shot vorn-dialog-volume
keys "$d" Escape

# About, from the Help menu.
keys "$window" alt+h a
d=$(dialog "About Vorn") || { echo "$d"; exit 1; }
shot vorn-dialog-about
keys "$d" Escape

kill "$vorn_pid" 2>/dev/null
vorn_pid=""
echo "PASS: $(ls "$shots" | wc -l) pictures in $shots"

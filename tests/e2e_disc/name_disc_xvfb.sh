#!/bin/bash
# End-to-end: the real player in the sdl host under Xvfb with a virtual three-track disc. Ctrl+E
# opens "Edit Disc"; the artist, the title and two track names are typed (Tab between the fields,
# the down arrow between tracks) and Enter saves. The names must then be in vorn.dat and the disc
# title in the main window's title.
# Usage: name_disc_xvfb.sh <vorn executable> <output directory>
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -u
source "$(dirname "$0")/../support/xvfb_session.sh"
source "$(dirname "$0")/../support/player_sandbox.sh"
vorn=$1
out=$2
xvfb_require_tools

mkdir -p "$out"

player_sandbox "$vorn" 'track 4:58:33\ntrack 3:20\ntrack 2:05:40\n' '[config]\nxpos=40\nypos=30\ntitle=0\n'

xvfb_start --scan --wm

# Keys and text go to whichever window has the focus, as a user's typing would.
typed() {
  xdotool type --delay 40 "$1"
  sleep 0.3
}

player_open
wait_title "^Vorn - ?$" || fail "an unknown disc: title '$(title)'"

key ctrl+e
dialog=$(xvfb_wait_for_window '^Edit Disc$' 5) || fail "Ctrl+E opened no Edit Disc window"
xdotool windowfocus "$dialog" 2>/dev/null
sleep 0.5

typed "The Testers"
key Tab
typed "Xvfb Sessions"
key Tab
key End
for _ in 1 2 3 4 5 6 7; do key BackSpace; done
typed "Opening"
key Down
typed "Second Song"
key Return

for _ in $(seq 1 50); do
  [ -z "$(xdotool search --name '^Edit Disc$' 2>/dev/null)" ] && break
  sleep 0.1
done
[ -z "$(xdotool search --name '^Edit Disc$' 2>/dev/null)" ] || fail "Enter did not close Edit Disc"
wait_title "^Vorn - Xvfb Sessions$" || fail "title after saving: '$(title)'"

data="$work/data/vorn/vorn.dat"
[ -e "$data" ] || fail "no vorn.dat in the data directory"
for name in "The Testers" "Xvfb Sessions" "Opening" "Second Song" "Track 3"; do
  grep -qaF "$name" "$data" || fail "vorn.dat lacks '$name'"
done
cp "$data" "$out/vorn-named.dat"

player_close
echo "PASS"

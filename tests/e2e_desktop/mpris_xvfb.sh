#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: the real player under Xvfb on a private session bus (dbus-run-session), driven from
# outside through MPRIS with playerctl. The disc is named in Edit Disc first. play-pause, next and
# stop change the player (its title and the colour of its digits); Metadata names the disc's
# track; Position follows playback; PropertiesChanged arrives when the state changes; Quit ends it.
# Usage: mpris_xvfb.sh <vorn executable> <output directory>
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick, dbus-run-session or playerctl is missing.
set -u
if [ -z "${VORN_PRIVATE_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null 2>&1 || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
  VORN_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/../support/xvfb_session.sh"
source "$(dirname "$0")/../support/player_sandbox.sh"
vorn=$1
out=$2
xvfb_require_tools import convert playerctl dbus-monitor dbus-send
mkdir -p "$out"

player_sandbox "$vorn" 'track 4:00\ntrack 3:20\ntrack 2:05\n' '[config]\nxpos=40\nypos=30\ntitle=0\n'
xvfb_start --scan --wm
player_open

digits="80x22+258+163"  # the digit panel
pc() { playerctl --player=vorn "$@" 2>&1; }
wait_status() {  # wait_status <status>: up to 5 s
  for _ in $(seq 1 50); do
    [ "$(pc status)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Name the disc and its first two tracks.
key ctrl+e
dialog=$(xvfb_wait_for_window '^Edit Disc$' 5) || fail "Ctrl+E opened no Edit Disc window"
xdotool windowfocus "$dialog" 2>/dev/null
sleep 0.5
xdotool type --delay 40 "The Testers"
key Tab
xdotool type --delay 40 "Bus Sessions"
key Tab
key End
for _ in 1 2 3 4 5 6 7; do key BackSpace; done
xdotool type --delay 40 "Opening"
key Down
xdotool type --delay 40 "Second Song"
key Return
wait_title "^Vorn - Bus Sessions$" || fail "title after naming the disc: '$(title)'"

# The player is on the bus, stopped.
pc --list-all | grep -qx vorn || fail "playerctl does not list vorn: $(pc --list-all)"
[ "$(pc status)" = Stopped ] || fail "status before playing: $(pc status)"

dbus-monitor --session "type='signal',path='/org/mpris/MediaPlayer2',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged'" \
  >"$work/signals.txt" 2>&1 &
monitor_pid=$!
xvfb_kill_on_exit monitor_pid
sleep 0.5

pc play-pause
wait_title "^Vorn - Opening$" || fail "play-pause: title '$(title)', expected 'Vorn - Opening'"
wait_status Playing || fail "play-pause: status $(pc status)"
sleep 1
[ "$(count_colour lime "$digits")" -gt 20 ] || fail "play-pause: the digits did not turn green"
metadata=$(pc metadata --format '{{xesam:artist}}|{{xesam:album}}|{{xesam:title}}|{{xesam:trackNumber}}|{{mpris:length}}|{{mpris:trackid}}')
[ "$metadata" = "The Testers|Bus Sessions|Opening|1|240000000|'/vorn/track/1'" ] || fail "metadata: $metadata"

first=$(pc position)
sleep 2
second=$(pc position)
awk -v a="$first" -v b="$second" 'BEGIN { exit !(b - a >= 1 && b - a <= 4) }' ||
  fail "position does not follow playback: $first, then $second two seconds later"

pc next
wait_title "^Vorn - Second Song$" || fail "next: title '$(title)'"
[ "$(pc metadata xesam:title)" = "Second Song" ] || fail "next: metadata title $(pc metadata xesam:title)"

pc pause
wait_status Paused || fail "pause: status $(pc status)"
pc play
wait_status Playing || fail "play after pause: status $(pc status)"

pc stop
wait_status Stopped || fail "stop: status $(pc status)"
sleep 1
[ "$(count_colour red "$digits")" -gt 20 ] || fail "stop: the digits are not red"

grep -q '"Playing"' "$work/signals.txt" || fail "no PropertiesChanged with Playing: $(cat "$work/signals.txt")"
grep -q '"Stopped"' "$work/signals.txt" || fail "no PropertiesChanged with Stopped"
grep -q '"Second Song"' "$work/signals.txt" || fail "no PropertiesChanged with the next track's metadata"
cp "$work/signals.txt" "$out/mpris-signals.txt"

dbus-send --session --type=method_call --dest=org.mpris.MediaPlayer2.vorn /org/mpris/MediaPlayer2 \
  org.mpris.MediaPlayer2.Quit || fail "Quit could not be sent"
xvfb_wait_exit "$vorn_pid" || fail "the player did not exit after Quit"
vorn_pid=""
[ "$xvfb_exit_status" -eq 0 ] || fail "the player exited with status $xvfb_exit_status"
echo "PASS"

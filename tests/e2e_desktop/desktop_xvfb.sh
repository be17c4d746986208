#!/bin/bash
# End-to-end: the real player as a desktop program under Xvfb with openbox.
#  - no GL library in the running process (drawn through the window surface);
#  - a German layout: `"N" (1987) & Ö` typed into Edit Disc is stored as those Windows-1252 bytes;
#  - Edit Disc is a dialog transient for the main window;
#  - a name pasted from xclip in UTF-8, and the disc copied to xclip in UTF-8 with LF line ends;
#  - minimise, restore and a second start leave the window where it was, and that place is saved;
#    a place saved off screen is brought back onto it;
#  - no display: "cannot open display" and status 1, and a later start still opens its window;
#  - scale 2 under a 192-DPI server, and under Xft.dpi 192 from xrdb;
#  - the display going away, while playing along or while the player ends: status 1 and a line
#    saying so, soon (not a crash, not a process left spinning on the dead connection).
# Usage: desktop_xvfb.sh <vorn executable> <output directory>
# Exits 77 (skipped) when a tool is missing.
set -u
source "$(dirname "$0")/../support/xvfb_session.sh"
source "$(dirname "$0")/../support/player_sandbox.sh"
vorn=$1
out=$2
xvfb_require_tools openbox setxkbmap xclip xrdb xprop xwininfo
mkdir -p "$out"

player_sandbox "$vorn" 'track 4:00\ntrack 3:30\n' '[config]\nxpos=60\nypos=50\n'

start_player() {
  player_start
  window=""
  for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --pid "$vorn_pid" --name '^Vorn -' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no player window: $(xwininfo -root -tree | grep -i vorn)"
  xdotool windowactivate "$window" 2>/dev/null
  sleep 0.5
}
stop_player() {
  xdotool windowactivate "$window" 2>/dev/null
  sleep 0.3
  xdotool key --window "$window" alt+F4
  xvfb_wait_exit "$vorn_pid" || fail "the player did not exit after Alt+F4"
  vorn_pid=""
  [ "$xvfb_exit_status" -eq 0 ] || fail "the player exited with status $xvfb_exit_status"
}
# The frame's outer corner: where the client window lies on the screen less where it lies in
# openbox's frame.
position() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {ax=$4} /Absolute upper-left Y/ {ay=$4}
    /Relative upper-left X/ {rx=$4} /Relative upper-left Y/ {ry=$4} END {print ax-rx "," ay-ry}'
}
size() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "${WIDTH}x${HEIGHT}"
}
setting() { sed -n "s/^$1=//p" "$work/config/vorn/vorn.ini" | tr -d "\r"; }
wait_gone() {  # wait_gone <window name regex>
  for _ in $(seq 1 50); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}

# ---- No display: a clear message and status 1, and the lock is not left behind.
(unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
 player_env "$work/bin/vorn" >"$work/nodisplay.log" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "without a display the player exited with $status: $(cat "$work/nodisplay.log")"
grep -q "cannot open display" "$work/nodisplay.log" || fail "no 'cannot open display': $(cat "$work/nodisplay.log")"

xvfb_start --wm
setxkbmap de || fail "setxkbmap de"

start_player
maps=$(grep -ciE 'libGL|libEGL|mesa|LLVM|_dri' "/proc/$vorn_pid/maps")
[ "$maps" -eq 0 ] || fail "GL libraries mapped: $(grep -iE 'libGL|libEGL|mesa|LLVM|_dri' "/proc/$vorn_pid/maps" | awk '{print $6}' | sort -u)"
[ "$(size)" = 344x192 ] || fail "window size $(size) at 96 DPI"
[ "$(position)" = 60,50 ] || fail "the window is at $(position), not at the saved 60,50"

# ---- Minimise and restore, then a second start: the window stays put.
xdotool windowminimize --sync "$window"
sleep 0.5
xdotool windowactivate "$window" 2>/dev/null
sleep 0.5
[ "$(position)" = 60,50 ] || fail "after minimise and restore the window is at $(position)"
first_pid=$vorn_pid
player_start
xvfb_wait_exit "$vorn_pid" || fail "a second start kept running"
[ "$xvfb_exit_status" -eq 0 ] || fail "a second start exited with $xvfb_exit_status"
vorn_pid=$first_pid
sleep 0.5
[ "$(position)" = 60,50 ] || fail "after a second start the window is at $(position)"

# ---- A German layout typing into Edit Disc: the dialog is transient and typed as a dialog.
key ctrl+e
dialog=$(xvfb_wait_for_window --visible '^Edit Disc$' 5) || fail "Ctrl+E opened no Edit Disc"
xprop -id "$dialog" WM_TRANSIENT_FOR | grep -q "window id" || fail "Edit Disc is not transient: $(xprop -id "$dialog" WM_TRANSIENT_FOR)"
xprop -id "$dialog" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "Edit Disc is not a dialog: $(xprop -id "$dialog" _NET_WM_WINDOW_TYPE)"
xprop -id "$dialog" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE && fail "Edit Disc can be maximised"
xdotool type --delay 60 '"N" (1987) & Ö'
sleep 0.3
import -window root "$out/desktop-german-layout.png" 2>/dev/null
key Return
wait_gone '^Edit Disc$' || fail "Enter did not close Edit Disc"
grep -qaF "$(printf '"N" (1987) & \xd6')" "$work/data/vorn/vorn.dat" || fail "vorn.dat lacks the German text: $(strings "$work/data/vorn/vorn.dat" | head -3)"

# ---- Paste from the desktop: the artist replaced by a name in UTF-8.
# xclip serves the selection from the background until the player takes the clipboard over.
printf 'Sigur R\xc3\xb3s' | xclip -selection clipboard >/dev/null 2>&1
key ctrl+e
xvfb_wait_for_window --visible '^Edit Disc$' 5 >/dev/null || fail "Ctrl+E opened no Edit Disc"
key ctrl+a ctrl+v Return
wait_gone '^Edit Disc$' || fail "Enter did not close Edit Disc"
grep -qaF "$(printf 'Sigur R\xf3s')" "$work/data/vorn/vorn.dat" || fail "vorn.dat lacks the pasted artist"

# ---- Copy the disc to the desktop: UTF-8, LF line ends.
key ctrl+c
timeout 5 xclip -o -selection clipboard >"$out/desktop-copied.txt" || fail "xclip read nothing from the clipboard"
copied=$(od -An -c "$out/desktop-copied.txt" | tr -s ' ')
grep -qF "$(printf 'Sigur R\xc3\xb3s\n')" "$out/desktop-copied.txt" || fail "the copied disc lacks the UTF-8 artist: $copied"
grep -q $'\r' "$out/desktop-copied.txt" && fail "the copied disc has CR line ends"

stop_player
[ "$(setting xpos),$(setting ypos)" = 60,50 ] || fail "saved position $(setting xpos),$(setting ypos)"

# A fresh desktop for each run below: openbox, having closed one player with Alt+F4, was seen to
# close the next player's window as well (the new window gets the old one's X id).
restart_desktop() {
  kill "$xvfb_wm_pid" "$xvfb_pid" 2>/dev/null
  wait "$xvfb_wm_pid" "$xvfb_pid" 2>/dev/null
  xvfb_wm_pid=""
  xvfb_pid=""
  xvfb_start --wm "$@"
}

# ---- A saved position off every screen comes back onto it.
restart_desktop
sed -i 's/^xpos=.*/xpos=3000/; s/^ypos=.*/ypos=-400/' "$work/config/vorn/vorn.ini"
start_player
IFS=, read -r x y <<<"$(position)"
[ "$x" -ge 0 ] && [ "$x" -le $((640 - 344)) ] && [ "$y" -ge 0 ] && [ "$y" -le $((480 - 192)) ] ||
  fail "a position saved off screen opened at $x,$y"
stop_player
[ "$(setting xpos),$(setting ypos)" = "$x,$y" ] || fail "saved $(setting xpos),$(setting ypos) after opening at $x,$y"

# ---- Scale: Xft.dpi from the X resources.
restart_desktop
echo "Xft.dpi: 192" | xrdb -merge
start_player
[ "$(size)" = 688x384 ] || fail "window size $(size) with Xft.dpi 192"
stop_player

# ---- Scale: a 192-DPI server with nothing else said.
restart_desktop --dpi 192
start_player
[ "$(size)" = 688x384 ] || fail "window size $(size) on a 192-DPI screen"
import -window root "$out/desktop-scale-2.png" 2>/dev/null
stop_player

# ---- The display goes away under a running player, then under one that is ending.
for ending in no yes; do
  restart_desktop
  start_player
  : >"$work/vorn.log"
  [ "$ending" = yes ] && kill -TERM "$vorn_pid"
  kill -KILL "$xvfb_pid"
  xvfb_wait_exit "$vorn_pid" || fail "the player outlived its display (ending: $ending)"
  vorn_pid=""
  # An ending player may finish before it notices; one that noticed says so.
  [ "$ending" = yes ] && [ "$xvfb_exit_status" -eq 0 ] && continue
  [ "$xvfb_exit_status" -eq 1 ] || fail "status $xvfb_exit_status when the display went (ending: $ending)"
  grep -q "lost the connection to the display" "$work/vorn.log" || fail "nothing said when the display went"
done
echo "PASS"

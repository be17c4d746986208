#!/bin/bash
# End-to-end: the gallery as a real program in the sdl host under Xvfb, driven with xdotool.
# Usage: gallery_xvfb.sh <gallery executable> <output directory>
# Exits 77 (skipped) when Xvfb or xdotool is missing. Leaves gallery-xvfb.png (a screenshot, when
# ImageMagick's import is there) and gallery-xvfb.log in the output directory.
set -u
source "$(dirname "$0")/../support/xvfb_session.sh"
gallery=$1
out=$2
xvfb_require_tools

mkdir -p "$out"
log="$out/gallery-xvfb.log"
rm -f "$log"
gallery_pid=""
xvfb_kill_on_exit gallery_pid

fail() {
  echo "FAIL: $*"
  echo "--- events:"
  cat "$log" 2>/dev/null
  exit 1
}

# A window manager gives the windows frames and keyboard focus as on a desktop; without one the
# menu is left out of the test.
xvfb_start --wm
xvfb_has_wm || echo "note: openbox is not installed; the menu is not tested"

export SDL_AUDIODRIVER=dummy
GALLERY_LOG="$log" "$gallery" &
gallery_pid=$!

wait_for() {  # wait_for <pattern>: up to 10 s for a line of the log
  for _ in $(seq 1 100); do
    grep -qx -- "$1" "$log" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
wait_for "ready" || fail "the gallery did not start"
window=$(xdotool search --sync --name "Control Gallery" | head -1)
[ -n "$window" ] || fail "no gallery window"
sleep 0.5

# Surface coordinates: the 18-pixel menu bar sits above the client area.
menu=18
click_at() {  # click_at <client x> <client y>
  xdotool mousemove --window "$window" "$1" $(($2 + menu)) click 1
  sleep 0.3
}

# Button 102 (Play) at client (16, 20), 28 x 28.
click_at 30 34
wait_for "command 102 0" || fail "clicking Play sent no WM_COMMAND"

# The track list at (8, 88): click the third row (16-pixel rows), then Down, End and Home.
click_at 60 $((88 + 1 + 2 * 16 + 8))
wait_for "command 100 1" || fail "clicking a list row sent no LBN_SELCHANGE"
before=$(grep -cx "command 100 1" "$log")
xdotool key Down
sleep 0.3
xdotool key End
sleep 0.3
after=$(grep -cx "command 100 1" "$log")
[ "$after" -eq $((before + 2)) ] || fail "keys in the list: expected 2 more selection changes, saw $((after - before))"

# The position bar at (8, 196), 330 x 17: the right arrow, then the Right key while focused.
click_at $((8 + 321)) $((196 + 8))
wait_for "hscroll 1 0" || fail "the right arrow sent no SB_LINERIGHT"
wait_for "hscroll 8 5" || fail "no SB_ENDSCROLL after the arrow"
xdotool key Right
wait_for "hscroll 1 5" || fail "the Right key sent no SB_LINERIGHT"

# Drag the thumb (now at position 10) to the far right.
thumb_x=$((8 + 17 + 10 * 279 / 255 + 8))
xdotool mousemove --window "$window" "$thumb_x" $((196 + 8 + menu)) mousedown 1
sleep 0.2
xdotool mousemove --window "$window" 200 $((196 + 8 + menu))
sleep 0.2
xdotool mousemove --window "$window" 420 $((196 + 8 + menu))
sleep 0.2
xdotool mouseup 1
wait_for "hscroll 4 255" || fail "dragging the thumb did not end with SB_THUMBPOSITION 255"
grep -q "^hscroll 5 " "$log" || fail "no SB_THUMBTRACK while dragging"

sleep 0.5
if command -v import >/dev/null 2>&1; then
  import -window root "$out/gallery-xvfb.png" || echo "note: screenshot failed"
fi

if ! xvfb_has_wm; then
  echo "PASS (without the menu)"
  exit 0
fi
# File > Exit closes the gallery through its menu: Alt+F, then X.
xdotool key alt+f
sleep 0.3
xdotool key x
wait_for "command 901 0" || fail "Alt+F, X did not choose File > Exit"
wait_for "destroy" || fail "File > Exit did not close the gallery"
xvfb_wait_exit "$gallery_pid" || fail "the gallery did not exit after its window closed"
gallery_pid=""
[ "$xvfb_exit_status" -eq 0 ] || fail "the gallery exited with status $xvfb_exit_status"
echo "PASS"

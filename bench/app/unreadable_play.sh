#!/bin/bash
# Memory and CPU of the real player (sdl host, Xvfb with openbox) while Play is pressed over and
# over on images whose audio can't be read: a cue sheet whose BIN is empty, and libcdio's cdda.toc,
# whose audio lies where libcdio can't read it. For each image it prints the resident set at the
# first press and at the end, the peak resident set of the whole run, the CPU time the player used
# while Play was pressed, and whether the window still answered a key afterwards. It reports
# numbers only; nothing here passes or fails on them. The player's own output (the reasons it gives
# for each image) follows the table.
# Usage: unreadable_play.sh <vorn executable> [seconds, default 10]
# Exits 77 when Xvfb, xdotool or openbox is missing.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/support/xvfb_session.sh"
source "$here/../../tests/support/player_sandbox.sh"
vorn=$1
seconds=${2:-10}
xvfb_require_tools openbox
ticks_per_second=$(getconf CLK_TCK)

settings='[config]\nxpos=8\nypos=8\n'
player_sandbox "$vorn" '' "$settings"
: >"$work/empty.bin"
printf 'FILE "empty.bin" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n' >"$work/empty.cue"
images=("$work/empty.cue" "$here/../../tests/data/libcdio/cdda.toc")

xvfb_start --scan --wm

kib() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$vorn_pid/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$vorn_pid/stat"; }
press() {  # press <window> <key>: to the focused window, as a user's key goes
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool key "$2"
}
height() { xdotool getwindowgeometry "$1" 2>/dev/null | awk '/Geometry/ { split($2, g, "x"); print g[2] }'; }

printf '%-12s %10s %10s %10s %10s %9s %8s  %s\n' image "rss first" "rss end" "rss peak" "cpu s" "cpu %" answers title
for image in "${images[@]}"; do
  printf '[mci]\ncdaudio=image:%s\n' "$image" >"$work/config/vorn/system.ini"
  printf '%b' "$settings" >"$work/config/vorn/vorn.ini"  # the full window again
  player_start
  window=$(xvfb_wait_for_window '^Vorn -' 10) || fail "no player window for $image"
  sleep 1
  # A named source that can't be used says so once in a message box; it is answered first.
  box=$(xdotool search --onlyvisible --name '^Vorn$' 2>/dev/null | head -1)
  [ -n "$box" ] && press "$box" Return && sleep 0.5

  rss_first=$(kib VmRSS)
  cpu_first=$(cpu_ticks)
  end=$((SECONDS + seconds))
  while [ "$SECONDS" -lt "$end" ]; do
    press "$window" shift+F1
    sleep 0.5
  done
  cpu_used=$(($(cpu_ticks) - cpu_first))
  title=$(xdotool getwindowname "$window")
  rss_end=$(kib VmRSS)
  rss_peak=$(kib VmHWM)

  # Still answering: Shift+F8 switches to the compact window, which is lower.

  before=$(height "$window")
  press "$window" shift+F8
  sleep 1
  after=$(height "$window")
  answers=no
  [ -n "$before" ] && [ -n "$after" ] && [ "$after" -lt "$before" ] && answers=yes

  printf '%-12s %7s KiB %6s KiB %6s KiB %10s %8s%% %8s  %s\n' "$(basename "$image")" "$rss_first" "$rss_end" "$rss_peak" \
    "$(awk -v t="$cpu_used" -v hz="$ticks_per_second" 'BEGIN { printf "%.2f", t / hz }')" \
    "$(awk -v t="$cpu_used" -v hz="$ticks_per_second" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }')" \
    "$answers" "$title"

  kill -TERM "$vorn_pid"
  xvfb_wait_exit "$vorn_pid" || fail "the player did not end on SIGTERM"
  vorn_pid=""
done
echo "--- player output:"
cat "$work/vorn.log"

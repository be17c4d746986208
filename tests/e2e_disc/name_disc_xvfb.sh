#!/bin/bash
# End-to-end: the real player in the sdl host under Xvfb with a virtual three-track disc. Ctrl+E
# opens "Edit Disc"; the artist, the title and two track names are typed (Tab between the fields,
# the down arrow between tracks) and Enter saves. The names must then be in vorn.dat and the disc
# title in the main window's title.
# Usage: name_disc_xvfb.sh <vorn executable> <output directory>
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -u
vorn=$1
out=$2
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

mkdir -p "$out"
work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
vorn_pid=""
cleanup() {
  [ -n "$vorn_pid" ] && kill "$vorn_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- player output:"
  cat "$work/vorn.log" 2>/dev/null
  exit 1
}

mkdir -p "$work/bin" "$work/config/vorn" "$work/runtime"
chmod 700 "$work/runtime"
cp "$vorn" "$work/bin/vorn"
for file in cdfont.fon vorn.hlp; do
  cp "$(dirname "$vorn")/$file" "$work/bin/" || fail "$file is not beside the player"
done
printf 'track 4:58:33\ntrack 3:20\ntrack 2:05:40\n' >"$work/disc.txt"
printf '[mci]\ncdaudio=virtual:%s/disc.txt\n' "$work" >"$work/config/vorn/system.ini"
printf '[config]\nxpos=40\nypos=30\ntitle=0\n' >"$work/config/vorn/vorn.ini"

display=""
for n in $(seq 141 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    display=$n
    break
  fi
done
[ -n "$display" ] || fail "no free X display"
Xvfb ":$display" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 1 50); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start on :$display"
if command -v openbox >/dev/null 2>&1; then
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  sleep 0.5
fi

start_player() {
  XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data" \
    SDL_AUDIODRIVER=dummy "$work/bin/vorn" >>"$work/vorn.log" 2>&1 &
  vorn_pid=$!
  window=""
  for _ in $(seq 1 100); do
    window=$(xdotool search --name '^Vorn -' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no player window"
  xdotool windowfocus "$window" 2>/dev/null
  sleep 1
}
stop_player() {
  xdotool key --window "$window" alt+F4
  for _ in $(seq 1 50); do
    kill -0 "$vorn_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$vorn_pid" 2>/dev/null && fail "the player did not exit after Alt+F4"
  wait "$vorn_pid"
  local status=$?
  vorn_pid=""
  [ "$status" -eq 0 ] || fail "the player exited with status $status"
}
title() { xdotool getwindowname "$window"; }
wait_title() {  # wait_title <extended regular expression>: up to 5 s
  for _ in $(seq 1 50); do
    [[ "$(title)" =~ $1 ]] && return 0
    sleep 0.1
  done
  return 1
}
# Keys and text go to whichever window has the focus, as a user's typing would.
key() {
  xdotool key "$1"
  sleep 0.3
}
typed() {
  xdotool type --delay 40 "$1"
  sleep 0.3
}

start_player
wait_title "^Vorn - ?$" || fail "an unknown disc: title '$(title)'"

key ctrl+e
dialog=""
for _ in $(seq 1 50); do
  dialog=$(xdotool search --name '^Edit Disc$' 2>/dev/null | head -1)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "Ctrl+E opened no Edit Disc window"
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

data="$work/bin/vorn.dat"
[ -e "$data" ] || fail "no vorn.dat beside the player"
for name in "The Testers" "Xvfb Sessions" "Opening" "Second Song" "Track 3"; do
  grep -qaF "$name" "$data" || fail "vorn.dat lacks '$name'"
done
cp "$data" "$out/vorn-named.dat"

stop_player
echo "PASS"

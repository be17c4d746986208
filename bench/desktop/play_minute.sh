#!/bin/bash
# The whole player as a desktop user runs it: started under Xvfb on a disc image (a cue sheet and
# a WAV file of silence), Play clicked, playing for a minute. Prints the time from start to the
# first visible window (the median of five starts), the CPU seconds the process used, and its peak resident memory; with
# mpv installed, mpv playing the same file for the same time alongside, for comparison.
# Usage: play_minute.sh <vorn executable> [seconds, default 60]
# Goals on a developer machine: first window under 100 ms, CPU under 0.4 s and peak RSS under
# 20 MB for the minute. Audio goes to SDL's dummy driver (and mpv's null output), at real speed.
# Runs on a session bus of its own when dbus-run-session is there, as on a desktop: the player
# then serves MPRIS, and SDL does not try to launch a bus.
set -u
source "$(dirname "$0")/../../tests/support/private_bus.sh"
on_private_bus "$0" "$@"
source "$(dirname "$0")/../../tests/support/xvfb_session.sh"
source "$(dirname "$0")/../../tests/support/player_sandbox.sh"
vorn=$1
seconds=${2:-60}
xvfb_require_tools

# A 44.1 kHz stereo 16-bit WAV of silence, seconds + 10 long, and a cue sheet with one track.
wav_of_silence() {  # wav_of_silence <path> <seconds>
  local bytes=$(($2 * 44100 * 4))
  le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\x$(printf %02x $((($1 >> 16) & 255)))\\x$(printf %02x $((($1 >> 24) & 255)))"; }
  {
    printf 'RIFF'; le32 $((bytes + 36)); printf 'WAVEfmt '; le32 16
    printf '\x01\x00\x02\x00'; le32 44100; le32 $((44100 * 4)); printf '\x04\x00\x10\x00'
    printf 'data'; le32 "$bytes"
    head -c "$bytes" /dev/zero
  } >"$1"
}

player_sandbox "$vorn" '' '[config]\n'
wav_of_silence "$work/minute.wav" $((seconds + 10))
printf 'FILE "minute.wav" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n' >"$work/minute.cue"
printf '[mci]\ncdaudio=image:%s/minute.cue\n' "$work" >"$work/config/vorn/system.ini"

xvfb_start
# A desktop user's X server is up and warm; a fresh Xvfb spends its first ~70 ms compiling a
# keymap for whichever client connects first, so one client connects before the clock starts.
xdotool getdisplaygeometry >/dev/null

# cpu_and_peak <pid>: CPU seconds (user + system) and peak RSS in MB, from /proc.
cpu_and_peak() {
  local ticks hz
  ticks=$(awk '{print $14 + $15}' "/proc/$1/stat")
  hz=$(getconf CLK_TCK)
  awk -v t="$ticks" -v hz="$hz" -v kb="$(awk '/VmHWM/ {print $2}' "/proc/$1/status")" \
    'BEGIN {printf "cpu %.2f s, peak RSS %.1f MB", t / hz, kb / 1024}'
}

# The clock stops when the X server maps the window: xev on the root window hears each mapping
# as it happens and notes the time (bash's own clock: no process started), so the measuring costs
# the player no CPU (polling would).
maps="$work/maps"
: >"$maps"
(stdbuf -oL xev -root -event substructure | while IFS= read -r line; do
  [[ "$line" == MapNotify* ]] && echo "${EPOCHREALTIME/./}" >>"$maps"
done) 2>/dev/null &
# A desktop is at rest when its user starts a program: let the server and xev settle first.
sleep 1

# start_and_time: starts the player; sets $elapsed to the milliseconds until its window was mapped.
start_and_time() {
  local before started
  before=$(wc -l <"$maps")
  started=${EPOCHREALTIME/./}
  player_start
  for _ in $(seq 1 1000); do
    [ "$(wc -l <"$maps")" -gt "$before" ] && break
    sleep 0.01
  done
  [ "$(wc -l <"$maps")" -gt "$before" ] || fail "no window"
  elapsed=$((($(sed -n "$((before + 1))p" "$maps") - started) / 1000))
}

# One start is at the mercy of whatever else the machine does: the median of five is reported.
starts=()
for _ in 1 2 3 4 5; do
  start_and_time
  starts+=("$elapsed")
  xvfb_wait_for_window '^Vorn' 10 >/dev/null || fail "no window"
  kill -TERM "$vorn_pid"
  xvfb_wait_exit "$vorn_pid" || fail "the player did not end"
  sleep 1
done
median=$(printf '%s\n' "${starts[@]}" | sort -n | sed -n 3p)

start_and_time
window=$(xvfb_wait_for_window '^Vorn' 10) || fail "no window"
# The Play button, as a user presses it once the disc is read.
sleep 1
xdotool mousemove --window "$window" 22 173 click 1
sleep 0.5

mpv_pid=""
xvfb_kill_on_exit mpv_pid
if command -v mpv >/dev/null 2>&1; then
  mpv --no-config --no-video --ao=null --really-quiet --length="$seconds" "$work/minute.wav" >/dev/null 2>&1 &
  mpv_pid=$!
fi

sleep "$seconds"
title=$(xdotool search --pid "$vorn_pid" --name '^Vorn' getwindowname 2>/dev/null | head -1)
[[ "$title" == *"Track 1"* ]] || fail "not playing: the title is '$title'"
echo "vorn: first window after $median ms (median of ${starts[*]}); $seconds s playing: $(cpu_and_peak "$vorn_pid")"
if [ -n "$mpv_pid" ] && kill -0 "$mpv_pid" 2>/dev/null; then
  echo "mpv:  $seconds s playing: $(cpu_and_peak "$mpv_pid")"
fi

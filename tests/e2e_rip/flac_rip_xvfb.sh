#!/bin/bash
# End-to-end: a cue sheet with one FLAC file per track played by the real player under Xvfb and
# openbox. Shift+F1 plays track 1 (the title names it, the digits turn green); the sound goes
# through SDL's disk audio driver into a file, which must hold the FLAC file's own samples.
# Usage: flac_rip_xvfb.sh <vorn executable> <rip_tool> <output directory>
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -u
source "$(dirname "$0")/../support/xvfb_session.sh"
source "$(dirname "$0")/../support/player_sandbox.sh"
vorn=$1
rip_tool=$2
out=$3
xvfb_require_tools import convert
mkdir -p "$out"

player_sandbox "$vorn" '' '[config]\nxpos=40\nypos=30\ntitle=0\n'
mkdir -p "$work/rip"
"$rip_tool" make "$work/rip" || fail "could not write the rip"
printf '[mci]\ncdaudio=image:%s/rip/rip.cue\n' "$work" >"$work/config/vorn/system.ini"

xvfb_start --scan --wm
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/heard.raw" player_env exec "$work/bin/vorn" >>"$work/vorn.log" 2>&1 &
vorn_pid=$!

window=$(xvfb_wait_for_window '^Vorn -' 10) || fail "no player window"
digits="80x22+258+163"

xdotool windowfocus "$window" 2>/dev/null
sleep 1
# The sheet's PERFORMER and TITLE show as the disc's names (CD-Text).
wait_title "^Vorn - Test Rip$" || fail "the rip was not read: title '$(title)'"
xdotool key --window "$window" shift+F1
wait_title "^Vorn - Track 1$" || fail "Shift+F1: title '$(title)', expected 'Vorn - Track 1'"
sleep 1.5
[ "$(count_colour lime "$digits")" -gt 20 ] || fail "Shift+F1: the digits did not turn green"
import -frame -window "$window" "$out/flac-rip-playing.png" 2>/dev/null
sleep 1.5

xdotool key --window "$window" alt+F4
xvfb_wait_exit "$vorn_pid" || fail "the player did not exit after Alt+F4"
vorn_pid=""
[ "$xvfb_exit_status" -eq 0 ] || fail "the player exited with status $xvfb_exit_status"
"$rip_tool" heard "$work/heard.raw" "$work/rip/01.flac" || fail "the captured sound is not the FLAC file's"
echo "PASS"

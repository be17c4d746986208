#!/bin/bash
# End-to-end: names for unknown discs in the real player under Xvfb with openbox, the names
# served by a local stand-in for MusicBrainz on 127.0.0.1 (tests/support/names_server.py).
#  1. An unknown cue/bin image with [lookup] auto=1: its names appear in the title and are stored
#     in vorn.dat without a key being pressed.
#  2. A virtual disc with two releases and auto=0: Ctrl+L opens "Look Up Names" with both; Down and
#     Enter pick the second, whose names are then in the title and in vorn.dat.
# Screenshots of both go to the output directory.
# Usage: names_xvfb.sh <vorn executable> <output directory>
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick's import or python3 is missing.
set -u
here=$(dirname "$0")
source "$here/../support/xvfb_session.sh"
source "$here/../support/player_sandbox.sh"
vorn=$1
out=$2
xvfb_require_tools import python3
mkdir -p "$out"

# The stand-in server, its port read from its first line of output.
server_pid=""
xvfb_kill_on_exit server_pid
mkfifo "$work/server.port"
python3 "$here/../support/names_server.py" "$here/../names/data" "$work/requests.log" >"$work/server.port" &
server_pid=$!
read -r port <"$work/server.port" || fail "the names server did not start"
base="http://127.0.0.1:$port"

# A three-track image of 2, 3 and 4 seconds of silence: its disc ID is recorded with one release.
python3 - "$work" <<'PY'
import sys
d = sys.argv[1]
open(d + "/short.bin", "wb").write(bytes(9 * 75 * 2352))
open(d + "/short.cue", "w").write('FILE "short.bin" BINARY\n'
    '  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n'
    '  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n'
    '  TRACK 03 AUDIO\n    INDEX 01 00:05:00\n')
PY

player_sandbox "$vorn" 'track 3:00\ntrack 4:00\ntrack 5:00\n' '[config]\nxpos=40\nypos=30\ntitle=0\n'
lookup="[lookup]\nmusicbrainz=$base\ncddb=off\n"
printf "[mci]\ncdaudio=image:%s/short.cue\n$lookup""auto=1\n" "$work" >"$work/config/vorn/system.ini"

xvfb_start --scan --wm

shot() { import -window root "$out/$1.png" 2>/dev/null || fail "screenshot $1"; }
stored() {  # stored <name>...: each name is in vorn.dat
  local name
  for name in "$@"; do
    grep -qaF "$name" "$work/data/vorn/vorn.dat" || fail "vorn.dat lacks '$name'"
  done
}

# 1. Looked up by itself.
player_open
wait_title "^Vorn - Short Pieces$" 10 || fail "auto look-up: title '$(title)'"
stored "Short Pieces" "Zwei Sekunden" "Vier Sekunden"
grep -qa "Die Kleinen St" "$work/data/vorn/vorn.dat" || fail "vorn.dat lacks the artist"
shot vorn-names-found
player_close

# 2. Asked for, two matches, the second one picked.
printf "[mci]\ncdaudio=virtual:%s/disc.txt\n$lookup" "$work" >"$work/config/vorn/system.ini"
player_open
wait_title "^Vorn - ?$" 10 || fail "an unknown disc: title '$(title)'"
# Sent to the window itself: under load the focus may not have settled on it yet.
# A loaded machine may lose the first key: the second, while the look-up runs, only waits for it.
xdotool key --window "$window" ctrl+l
dialog=$(xvfb_wait_for_window '^Look Up Names$' 20) || {
  xdotool windowfocus "$window" 2>/dev/null
  xdotool key --window "$window" ctrl+l
  dialog=$(xvfb_wait_for_window '^Look Up Names$' 30)
} || fail "Ctrl+L opened no choice"
xdotool windowfocus "$dialog" 2>/dev/null
sleep 0.5
shot vorn-names-choice
xdotool key --window "$dialog" Down
sleep 0.3
xdotool key --window "$dialog" Return
wait_title "^Vorn - Three Rooms \(Deluxe\)$" 10 || fail "after the choice: title '$(title)'"
stored "Three Rooms (Deluxe)" "Marta Vey feat. Ilse" "Attic (Remastered)"
player_close

# Nothing but the two disc IDs went out.
grep -v '^/ws/2/discid/\(UCa4RncwYzedLte1mb9ikDxL6vY-\|d6eXAs8qnfKY_3CHScp8TdjTGIU-\)?inc=artists+recordings&fmt=json | Vorn/' \
  "$work/requests.log" && fail "unexpected requests"
echo "PASS"

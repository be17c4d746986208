#!/bin/bash
# End-to-end: a modal dialog in the sdl host under Xvfb. Types into its edit field with xdotool
# and presses Enter, which runs the default button; the program writes what the field held.
# Usage: dialog_xvfb.sh <dialog_e2e executable> <output directory>
# Exits 77 (skipped) without Xvfb or xdotool. Leaves dialog-xvfb.png (when ImageMagick's import
# is there) and dialog-xvfb.log in the output directory.
set -u
source "$(dirname "$0")/../support/xvfb_session.sh"
program=$1
out=$2
xvfb_require_tools

mkdir -p "$out"
log="$out/dialog-xvfb.log"
result="$out/dialog-xvfb.out"
rm -f "$log" "$result"
program_pid=""
xvfb_kill_on_exit program_pid

fail() {
  echo "FAIL: $*"
  echo "--- log:"
  cat "$log" 2>/dev/null
  exit 1
}

xvfb_start

export SDL_AUDIODRIVER=dummy
DIALOG_LOG="$log" DIALOG_OUT="$result" "$program" &
program_pid=$!

for _ in $(seq 1 100); do
  grep -qx "ready" "$log" 2>/dev/null && break
  sleep 0.1
done
grep -qx "ready" "$log" 2>/dev/null || fail "the dialog did not start"
window=$(xdotool search --sync --name "Dialog Test" | head -1)
[ -n "$window" ] || fail "no dialog window"
sleep 0.5
read -r _ fx fy < <(grep "^field " "$log")
xdotool mousemove --window "$window" "$fx" "$fy" click 1
sleep 0.3
xdotool type --delay 30 "Hello Vorn"
sleep 0.5
if command -v import >/dev/null 2>&1; then
  import -window root "$out/dialog-xvfb.png" || echo "note: screenshot failed"
fi
xdotool key Return

# The message box that OK shows: a window of its own; Enter answers it.
box=$(xvfb_wait_for_window "Dialog Test Result" 5) || fail "no message box after OK"
sleep 0.5
if command -v import >/dev/null 2>&1; then
  import -window root "$out/dialog-xvfb-box.png" || echo "note: screenshot failed"
fi
xdotool mousemove --window "$box" 5 5
sleep 0.2
xdotool key Return
for _ in $(seq 1 50); do
  grep -qx "box 1" "$log" 2>/dev/null && break
  sleep 0.1
done
grep -qx "box 1" "$log" || fail "Enter did not answer the message box with IDOK"

xvfb_wait_exit "$program_pid" || fail "the dialog did not end on Enter"
program_pid=""
[ "$xvfb_exit_status" -eq 0 ] || fail "the program exited with status $xvfb_exit_status (not IDOK)"
[ "$(cat "$result" 2>/dev/null)" = "Hello Vorn" ] || fail "the field held '$(cat "$result" 2>/dev/null)'"
echo "PASS"

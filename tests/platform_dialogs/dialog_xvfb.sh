#!/bin/bash
# End-to-end: a modal dialog in the sdl host under Xvfb. Types into its edit field with xdotool
# and presses Enter, which runs the default button; the program writes what the field held.
# Usage: dialog_xvfb.sh <dialog_e2e executable> <output directory>
# Exits 77 (skipped) without Xvfb or xdotool. Leaves dialog-xvfb.png (when ImageMagick's import
# is there) and dialog-xvfb.log in the output directory.
set -u
program=$1
out=$2
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

mkdir -p "$out"
log="$out/dialog-xvfb.log"
result="$out/dialog-xvfb.out"
rm -f "$log" "$result"
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- log:"
  cat "$log" 2>/dev/null
  exit 1
}

# Xvfb picks a free display itself and writes its number to the file.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$displayfile" ] && break
  sleep 0.1
done
display=$(head -1 "$displayfile" | tr -dc '0-9')
rm -f "$displayfile"
[ -n "$display" ] || fail "Xvfb did not start"
# In the sanitizer build, leaks of the desktop libraries under SDL are not the program's.
export DISPLAY=":$display"
for _ in $(seq 1 50); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start on :$display"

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
box=""
for _ in $(seq 1 50); do
  box=$(xdotool search --name "Dialog Test Result" 2>/dev/null | head -1)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no message box after OK"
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

for _ in $(seq 1 50); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the dialog did not end on Enter"
wait "$program_pid"
status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program exited with status $status (not IDOK)"
[ "$(cat "$result" 2>/dev/null)" = "Hello Vorn" ] || fail "the field held '$(cat "$result" 2>/dev/null)'"
echo "PASS"

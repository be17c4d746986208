# shellcheck shell=bash
# What the end-to-end scripts share: a private Xvfb display, optionally with openbox, torn down by
# an EXIT trap together with whatever the script registers. Sourced, not run:
#   source "$(dirname "$0")/../support/xvfb_session.sh"
# The sourcing script defines fail <message>, which reports and exits 1; the functions here call it
# when the display cannot be had.
# Leaks inside the desktop libraries under SDL are suppressed for the whole sanitizer run
# (tests/support/desktop_leaks.supp, set in LSAN_OPTIONS by scripts/test.sh), not here.

xvfb_pid=""
xvfb_wm_pid=""
xvfb_display=""
xvfb_exit_status=""
xvfb_exit_pid_vars=()
xvfb_exit_dirs=()

# The EXIT trap: the registered processes first (ended before the display goes), then the window
# manager and Xvfb, then the registered directories.
xvfb_cleanup() {
  local var pid
  for var in "${xvfb_exit_pid_vars[@]}"; do
    [ -n "${!var:-}" ] && kill "${!var}" 2>/dev/null
  done
  # The display stays up until they have ended: a player ending on SIGTERM closes its windows,
  # and one whose X server vanished mid-way was seen spinning in Xlib instead of exiting.
  for var in "${xvfb_exit_pid_vars[@]}"; do
    pid=${!var:-}
    [ -n "$pid" ] || continue
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
  done
  [ -n "$xvfb_wm_pid" ] && kill "$xvfb_wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  [ "${#xvfb_exit_dirs[@]}" -eq 0 ] || rm -rf "${xvfb_exit_dirs[@]}"
}
trap xvfb_cleanup EXIT

# xvfb_kill_on_exit <variable>: on exit, kill the process whose id the variable then holds. Empty
# the variable once the process has been waited for.
xvfb_kill_on_exit() { xvfb_exit_pid_vars+=("$1"); }
# xvfb_remove_on_exit <directory>: on exit, remove the directory.
xvfb_remove_on_exit() { xvfb_exit_dirs+=("$1"); }

# xvfb_require_tools [<tool>...]: Xvfb, xdotool and the named tools, or exit 77 (skipped).
xvfb_require_tools() {
  local tool
  for tool in Xvfb xdotool "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
}

# xvfb_start [--wm] [--scan] [--dpi N]: a 640 x 480 Xvfb screen, exported as DISPLAY, ready for
# xdotool; --dpi sets the screen's resolution (Xvfb's default is 96).
# Xvfb picks a free display itself and writes its number to a file; with --scan the first display
# from :141 up with neither a lock file nor a socket is taken instead. --wm adds openbox when it is
# installed (xvfb_has_wm tells), for window frames and keyboard focus as on a desktop.
xvfb_start() {
  local wm=0 scan=0 dpi=()
  while [ $# -gt 0 ]; do
    case $1 in
      --wm) wm=1 ;;
      --scan) scan=1 ;;
      --dpi)
        dpi=(-dpi "$2")
        shift
        ;;
      *) fail "xvfb_start: unknown option $1" ;;
    esac
    shift
  done
  if [ "$scan" = 1 ]; then
    local n
    for n in $(seq 141 199); do
      if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        xvfb_display=$n
        break
      fi
    done
    [ -n "$xvfb_display" ] || fail "no free X display"
    Xvfb ":$xvfb_display" -screen 0 640x480x24 "${dpi[@]}" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
  else
    local displayfile
    displayfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 640x480x24 "${dpi[@]}" -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
      [ -s "$displayfile" ] && break
      sleep 0.1
    done
    xvfb_display=$(head -1 "$displayfile" | tr -dc '0-9')
    rm -f "$displayfile"
    [ -n "$xvfb_display" ] || fail "Xvfb did not start"
  fi
  export DISPLAY=":$xvfb_display"
  for _ in $(seq 1 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
  done
  xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start on :$xvfb_display"
  if [ "$wm" = 1 ] && command -v openbox >/dev/null 2>&1; then
    openbox >/dev/null 2>&1 &
    xvfb_wm_pid=$!
    sleep 0.5
  fi
}

# True when xvfb_start --wm found openbox and started it.
xvfb_has_wm() { [ -n "$xvfb_wm_pid" ]; }

# xvfb_wait_for_window [--visible] <name regex> <seconds>: prints the id of the first window whose
# name matches, polling ten times a second; returns 1 when none turned up in time.
xvfb_wait_for_window() {
  local only=() id=""
  if [ "$1" = --visible ]; then
    only=(--onlyvisible)
    shift
  fi
  for _ in $(seq 1 $(($2 * 10))); do
    id=$(xdotool search "${only[@]}" --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || return 1
  echo "$id"
}

# xvfb_wait_exit <pid>: up to 5 s for the process to end, then waits for it and leaves its exit
# status in xvfb_exit_status. Returns 1, without waiting, while it still runs.
xvfb_wait_exit() {
  for _ in $(seq 1 50); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$1" 2>/dev/null && return 1
  wait "$1"
  xvfb_exit_status=$?
}

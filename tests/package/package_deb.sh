#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: cpack makes it from the build, its control data names the libraries found by
# dpkg-shlibdeps, and it holds the installed tree under /usr. With VORN_PACKAGE_INSTALL=1 (CI, as
# root, on a machine where vorn is not installed) it is also installed with dpkg -i, the installed
# player is run, and the package is removed again, leaving the machine as it was.
# Usage: package_deb.sh <build directory>
# Exits 77 (skipped) when cpack's DEB tools (dpkg-shlibdeps, file) are missing.
set -u
build=$1
for tool in dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
installed=0
cleanup() {
  if [ "$installed" = 1 ]; then dpkg -r vorn >/dev/null 2>&1 || echo "WARNING: dpkg -r vorn failed"; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  fail "cpack -G DEB failed"
}
deb=$(ls "$work"/vorn_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no vorn_*.deb made"

info=$(dpkg-deb -f "$deb" Package Architecture Depends Section)
for want in 'Package: vorn' 'Section: sound' 'libsdl2-2.0-0' 'libcdio' 'libsystemd0' 'libfontconfig1' 'fonts-liberation'; do
  grep -qF -- "$want" <<<"$info" || fail "the control data lacks '$want':
$info"
done
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for want in ./usr/bin/vorn ./usr/share/vorn/cdfont.fon ./usr/share/vorn/vorn.hlp ./usr/share/applications/vorn.desktop \
  ./usr/share/icons/hicolor/256x256/apps/vorn.png ./usr/share/man/man1/vorn.1.gz ./usr/share/metainfo/vorn.metainfo.xml \
  ./usr/share/doc/vorn/copyright; do
  grep -qx -- "$want" <<<"$files" || fail "the package lacks $want"
done

if [ "${VORN_PACKAGE_INSTALL:-0}" != 1 ]; then
  echo "PASS (built and inspected; set VORN_PACKAGE_INSTALL=1 to install it with dpkg -i)"
  exit 0
fi
[ "$(id -u)" = 0 ] || fail "VORN_PACKAGE_INSTALL=1 needs root"
dpkg-query -W -f='${Status}' vorn 2>/dev/null | grep -q 'install ok' && fail "vorn is installed already; not touching it"

installed=1
dpkg -i "$deb" || fail "dpkg -i"
[ "$(command -v vorn)" = /usr/bin/vorn ] || fail "vorn is not /usr/bin/vorn"
vorn --version | grep -q '^vorn ' || fail "vorn --version"
man -w vorn >/dev/null || fail "man does not find vorn(1)"
[ -f /usr/share/vorn/cdfont.fon ] && [ -f /usr/share/vorn/vorn.hlp ] || fail "share/vorn incomplete"

# The installed player starts and shows its window under Xvfb, font found.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  source "$(dirname "$0")/../support/xvfb_session.sh"
  trap 'xvfb_cleanup; cleanup' EXIT
  vorn_pid=""
  xvfb_kill_on_exit vorn_pid
  xvfb_start
  mkdir -p "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  (cd "$work" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy exec vorn >"$work/vorn.log" 2>&1) &
  vorn_pid=$!
  xvfb_wait_for_window '^Vorn -' 10 >/dev/null || { cat "$work/vorn.log"; fail "the installed player showed no window"; }
  sleep 1
  xvfb_wait_for_window '^Vorn$' 0 >/dev/null && fail "a message box at start (the digit font not found?)"
  kill "$vorn_pid"
  wait "$vorn_pid" 2>/dev/null
  vorn_pid=""
  [ -e "$work/home/.local/share/vorn/vorn.idx" ] || fail "the installed player made no database in the data directory"
fi

dpkg -r vorn >/dev/null || fail "dpkg -r vorn"
installed=0
[ ! -e /usr/bin/vorn ] || fail "/usr/bin/vorn is left after dpkg -r"
echo "PASS"

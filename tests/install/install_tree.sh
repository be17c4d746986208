#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed player: `cmake --install` into a DESTDIR, the tree it makes (exactly these files,
# the desktop entry, the AppStream file and the manual page checked by their own tools, the icon
# sizes), then the installed binary started from another directory under Xvfb: the digit font
# and the F1 help are found in share/vorn, the database goes to the data directory, and nothing
# appears in the installed tree.
# Usage: install_tree.sh <build directory>
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick or a checking tool is missing.
set -u
source "$(dirname "$0")/../support/xvfb_session.sh"
build=$1
xvfb_require_tools identify desktop-file-validate man

work=$(mktemp -d)
xvfb_remove_on_exit "$work"
vorn_pid=""
xvfb_kill_on_exit vorn_pid
fail() {
  echo "FAIL: $*"
  [ -f "$work/vorn.log" ] && { echo "--- player output:"; cat "$work/vorn.log"; }
  exit 1
}

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  fail "cmake --install failed"
}

# ---- The tree
expected="usr/bin/vorn
usr/share/applications/vorn.desktop
usr/share/doc/vorn/README.md
usr/share/doc/vorn/copyright
usr/share/icons/hicolor/128x128/apps/vorn.png
usr/share/icons/hicolor/16x16/apps/vorn.png
usr/share/icons/hicolor/256x256/apps/vorn.png
usr/share/icons/hicolor/32x32/apps/vorn.png
usr/share/icons/hicolor/48x48/apps/vorn.png
usr/share/icons/hicolor/64x64/apps/vorn.png
usr/share/man/man1/vorn.1.gz
usr/share/metainfo/vorn.metainfo.xml
usr/share/vorn/cdfont.fon
usr/share/vorn/vorn.hlp"
tree() { (cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort); }
actual=$(tree)
[ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"

for size in 16 32 48 64 128 256; do
  got=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x$size/apps/vorn.png")
  [ "$got" = "${size}x$size" ] || fail "the ${size}x$size icon is $got"
done

desktop=$root/usr/share/applications/vorn.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Categories=AudioVideo;Audio;Player;' "$desktop" || fail "desktop entry categories"
grep -qx 'MimeType=application/x-cue;' "$desktop" || fail "desktop entry MIME type"
grep -qx 'StartupWMClass=vorn' "$desktop" || fail "desktop entry window class"

if command -v appstreamcli >/dev/null 2>&1; then
  # The component is named "vorn", after the desktop entry the issue asked for, not a domain.
  appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
    "$root/usr/share/metainfo/vorn.metainfo.xml" || fail "appstreamcli validate"
else
  echo "note: appstreamcli is not installed; the AppStream file is not validated"
fi

page=$root/usr/share/man/man1/vorn.1.gz
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$work/man.txt")
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
for text in 'vorn - audio CD player' '--version' 'CUESHEET' 'org.mpris.MediaPlayer2.vorn' 'XDG_DATA_HOME/vorn'; do
  grep -qF -- "$text" "$work/man.txt" || fail "the manual page lacks '$text'"
done

# ---- The installed player, started from elsewhere
xvfb_start --wm
mkdir -p "$work/elsewhere" "$work/home" "$work/config/vorn" "$work/runtime"
chmod 700 "$work/runtime"
printf 'track 3:00\ntrack 2:00\n' >"$work/disc.txt"
printf '[mci]\ncdaudio=virtual:%s/disc.txt\n' "$work" >"$work/config/vorn/system.ini"
before=$(tree)
(cd "$work/elsewhere" && HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
  exec "$root/usr/bin/vorn" >"$work/vorn.log" 2>&1) &
vorn_pid=$!

window=$(xvfb_wait_for_window '^Vorn -' 10) || fail "no player window"
# A missing digit font would show the message box "Vorn" at once.
xvfb_wait_for_window --visible '^Vorn$' 2 >/dev/null && fail "a message box at start (the digit font not found?)"
xdotool windowfocus "$window" 2>/dev/null
sleep 0.5
xdotool key --window "$window" F1
# The viewer is titled by the help file's first heading, "Vorn"; a missing file gives a box "Help".
xvfb_wait_for_window --visible '^Vorn$' 5 >/dev/null || fail "F1 opened no help viewer"
xvfb_wait_for_window --visible '^Help$' 1 >/dev/null && fail "F1: the help file was not found"

xdotool windowfocus "$window" 2>/dev/null
sleep 0.3
xdotool key --window "$window" alt+F4
xvfb_wait_exit "$vorn_pid" || fail "the player did not exit after Alt+F4"
vorn_pid=""
[ -e "$work/data/vorn/vorn.idx" ] || fail "no database in \$XDG_DATA_HOME/vorn"
after=$(tree)
[ "$before" = "$after" ] || fail "files appeared in the installed tree:
$(diff <(echo "$before") <(echo "$after"))"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "files appeared in the working directory: $(ls -A "$work/elsewhere")"
grep -q "no session bus" "$work/vorn.log" || fail "no line about the missing session bus"
echo "PASS"

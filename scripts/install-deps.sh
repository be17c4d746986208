#!/usr/bin/env bash
# Installs the Debian packages Vorn needs. Idempotent and non-interactive: packages already
# present are skipped.
#   install-deps.sh            everything: build, run, package and test
#   install-deps.sh --run      only what building and running the player need
#   install-deps.sh --package  that, and what building the Debian package needs
set -euo pipefail

run_packages=(
  build-essential g++ cmake ninja-build pkg-config
  libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev libpng-dev libsystemd-dev
  fonts-wine xfonts-75dpi fonts-liberation fonts-dejavu-core
  libcdio-dev libcdio-paranoia-dev libiso9660-dev libcue-dev libsndfile1-dev libsoxr-dev
  libdiscid-dev libcurl4-openssl-dev nlohmann-json3-dev ca-certificates python3
  libasound2-dev
)
# cpack's DEB generator: dpkg-shlibdeps for the dependencies, file to find the binaries.
package_packages=(dpkg-dev file)
test_packages=(
  clang libclang-rt-14-dev llvm
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool openbox imagemagick x11-utils x11-xkb-utils x11-xserver-utils xclip
  dbus-daemon dbus-bin playerctl
  desktop-file-utils appstream man-db
)

case "${1:-}" in
  --run) packages=("${run_packages[@]}") ;;
  --package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  "") packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: install-deps.sh [--run | --package]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if (( ${#missing[@]} == 0 )); then
  echo "install-deps: everything is installed"
  exit 0
fi

sudo_cmd=()
(( EUID == 0 )) || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
echo "install-deps: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

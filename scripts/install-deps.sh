#!/usr/bin/env bash
# Installs every Debian package Vorn needs to build, run and test.
# Idempotent and non-interactive: packages already present are skipped.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config
  clang libclang-rt-14-dev llvm
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev libpng-dev
  fonts-wine xfonts-75dpi fonts-liberation fonts-dejavu-core
  libcdio-dev libcdio-paranoia-dev libiso9660-dev libcue-dev libsndfile1-dev libsoxr-dev
  libdiscid-dev libcurl4-openssl-dev nlohmann-json3-dev ca-certificates python3
  libasound2-dev
  xvfb xdotool openbox imagemagick x11-utils x11-xkb-utils x11-xserver-utils xclip
)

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

#!/usr/bin/env bash
# Installs what is needed, builds Vorn and starts the player. Without a CD drive the player
# plays the built-in demo disc of the virtual drive.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build -j "$(nproc)" --target vorn
exec ./build/bin/vorn "$@"

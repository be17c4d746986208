#!/usr/bin/env bash
# Installs what building and running need (no test tools), builds Vorn without its tests and
# starts the player. Without a CD drive the player plays the built-in demo disc.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --run
cmake -S . -B build-run -G Ninja -DVORN_TESTS=OFF -DVORN_BENCH=OFF
cmake --build build-run -j "$(nproc)" --target vorn
exec ./build-run/bin/vorn "$@"

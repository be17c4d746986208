#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Vorn in build-package/ and prints its path:
#   bash scripts/package.sh            then: sudo apt install ./build-package/vorn_*.deb
# A release build without tests or benchmarks, installed under /usr by the package.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --package

build=${VORN_PACKAGE_BUILD:-build-package}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVORN_TESTS=OFF -DVORN_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$PWD/$build"/vorn_*.deb

#!/usr/bin/env bash
# Installs what is needed, builds Vorn with its tests and runs them.
#   scripts/test.sh              the normal build in build/
#   scripts/test.sh --sanitize   an AddressSanitizer + UndefinedBehaviorSanitizer build in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build
flags=()
if [[ "${1:-}" == "--sanitize" ]]; then
  build=build-sanitize
  flags=(-DVORN_SANITIZE=ON -DVORN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  # The end-to-end runs start the SDL host, whose desktop libraries keep a few blocks to the end.
  # The package is installed from the normal build only.
  unset VORN_PACKAGE_INSTALL
  export LSAN_OPTIONS="suppressions=$PWD/tests/support/desktop_leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi

cmake -S . -B "$build" -G Ninja "${flags[@]}"
cmake --build "$build" -j "$(nproc)"
# The end-to-end runs drive a real X server with xdotool, whose timing a busy machine can upset:
# a test that fails is run once more, and its first failure stays in the output.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --repeat until-pass:2

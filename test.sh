#!/usr/bin/env bash
# Installs what is missing, builds the program with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test.
# QUOR_SANITIZE=0 builds without the sanitizers (quicker while developing).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/tools/deps.sh"
quor_install_missing "${QUOR_BUILD_PACKAGES[@]}" "${QUOR_TEST_PACKAGES[@]}"

sanitize="${QUOR_SANITIZE:-1}"
if [ "$sanitize" = "1" ]; then
  build="$here/build/test-asan"
  flags=(-DQUOR_SANITIZE=ON)
else
  build="$here/build/test"
  flags=(-DQUOR_SANITIZE=OFF)
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
cmake --build "$build"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"

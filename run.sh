#!/usr/bin/env bash
# Installs what is missing, builds the program and its benchmarks (bench/,
# built beside it so that anyone can rerun them: build/release/bench/*) and
# starts it, on the given document or on the demo document.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/tools/deps.sh"
quor_install_missing "${QUOR_BUILD_PACKAGES[@]}"

build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUOR_TESTS=OFF -DQUOR_BENCH=ON >/dev/null
cmake --build "$build"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: there is no display (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
  echo "Start it on a desktop, or run it under a virtual display: xvfb-run ./run.sh" >&2
  exit 1
fi

if [ $# -eq 0 ] && [ -f "$here/examples/demo.kzq" ]; then
  set -- "$here/examples/demo.kzq"
fi
exec "$build/quor" "$@"

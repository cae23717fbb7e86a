#!/usr/bin/env bash
# Writes examples/demo.kzq anew with the program's own document writer
# (the demo content is in tests/profiles/demo_dokument.h).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build/dev"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target test_profiles
QT_QPA_PLATFORM=offscreen QUOR_DEMO_SCHREIBEN=1 "$build/tests/test_profiles" --gtest_filter='Demodokument.*'

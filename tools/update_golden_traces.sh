#!/usr/bin/env bash
# Rewrites the golden text traces of the drawing tests (tests/data/*/*.trace)
# from the current build; review the changes with `git diff` before committing.
# Usage: tools/update_golden_traces.sh [build folder]   (default: build/dev)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/dev}"
cmake --build "$build" >/dev/null
export QT_QPA_PLATFORM=offscreen QUOR_UPDATE_GOLDENS=1
found=0
for program in "$build"/tests/test_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    # Only the tests that compare with golden traces write them.
    if "$program" --gtest_list_tests | grep -q 'Golden'; then
        found=1
        "$program" --gtest_filter='*Golden*' --gtest_brief=1
    fi
done
[ "$found" = 1 ] || { echo "no golden-trace tests found in $build/tests" >&2; exit 1; }
git -C "$root" status --short -- tests/data

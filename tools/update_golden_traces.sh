#!/usr/bin/env bash
# Rewrites the golden files of the tests (the text traces tests/data/*/*.trace
# and the other golden files) from the current build: every test program runs
# whole with QUOR_UPDATE_GOLDENS=1, three at a time, as the golden
# comparisons are spread over tests of every name. Review the changes with
# `git diff` before committing, then run the tests without the variable.
# Usage: tools/update_golden_traces.sh [build folder]   (default: build/dev)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/dev}"
cmake --build "$build" -j 3 >/dev/null
export QT_QPA_PLATFORM=offscreen QUOR_UPDATE_GOLDENS=1
programs=()
for program in "$build"/tests/test_*; do
    [ -f "$program" ] && [ -x "$program" ] && programs+=("$program")
done
[ ${#programs[@]} -gt 0 ] || { echo "no test programs found in $build/tests" >&2; exit 1; }
# A test that fails for another reason is named here; the goldens of the
# others are written all the same.
printf '%s\n' "${programs[@]}" |
    xargs -P 3 -I{} sh -c '"$1" --gtest_brief=1 >/dev/null 2>&1 || echo "failed while writing goldens: $1" >&2' _ {}
git -C "$root" status --short -- tests/data

#!/usr/bin/env bash
# Fuzzes every reader of outside input: builds the harnesses of tests/fuzz
# with clang's libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer on)
# in build/fuzz and runs each one for the given minutes, starting from its
# seed corpus.
#
#   tools/fuzz.sh [minutes] [harness...]     (default: 10 minutes, all)
#
# QUOR_FUZZ_JOBS harnesses run at the same time (default 2). The grown
# corpora stay in build/fuzz/corpus/<harness>/; an input that crashes a
# harness is written to build/fuzz/crashes/<harness>/. The script ends with
# status 1 when any harness found a crash, a hang or an out-of-memory, and
# its last line says which (tools/fuzz_run.sh). Keep a reproducer as
# tests/fuzz/regressions/<harness>/<name> together with its fix: the
# ordinary tests replay that folder from then on.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/tools/deps.sh"
quor_install_missing "${QUOR_BUILD_PACKAGES[@]}" "${QUOR_TEST_PACKAGES[@]}" clang-14 libclang-rt-14-dev

minutes="${1:-10}"
shift || true
build="$here/build/fuzz"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DQUOR_FUZZ=ON -DQUOR_SANITIZE=ON -DQUOR_BENCH=OFF >/dev/null
cmake --build "$build" -j "${QUOR_BUILD_JOBS:-4}" --target fuzz_all

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for f in "$build"/fuzz/*.seeds; do harnesses+=("$(basename "$f" .seeds)"); done
fi

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

source "$here/tools/fuzz_run.sh"
fuzz_run_all "$build" $((minutes * 60)) "${harnesses[@]}"

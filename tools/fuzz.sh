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
# harness is written to build/fuzz/crashes/<harness>/. Keep a reproducer as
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

# A figure of libFuzzer's final statistics of the harness in $name.
stat() { grep -m1 -o "stat::$1: *[0-9]*" "$build/crashes/$name.log" | grep -o '[0-9]*$'; }

run_one() {
  local name="$1"
  local corpus="$build/corpus/$name" crashes="$build/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  # Seeds: single files and whole folders (the kept reproducers).
  while IFS= read -r seed; do
    [ -n "$seed" ] || continue
    if [ -d "$seed" ]; then cp -n "$seed"/* "$corpus"/ 2>/dev/null || true
    else cp -n "$seed" "$corpus/seed_$(basename "$seed")"; fi
  done <"$build/fuzz/$name.seeds"
  "$build/tests/fuzz/fuzz_$name" -max_total_time=$((minutes * 60)) -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" >"$build/crashes/$name.log" 2>&1 \
    && echo "$name: no crash ($(stat number_of_executed_units) inputs, $(stat average_exec_per_sec) a second)" \
    || echo "$name: FOUND A CRASH, see $build/crashes/$name.log and $crashes/"
}

jobs_max="${QUOR_FUZZ_JOBS:-2}"
for name in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  run_one "$name" &
done
wait

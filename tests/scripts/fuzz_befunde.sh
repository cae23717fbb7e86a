#!/usr/bin/env bash
# tools/fuzz.sh printed "FOUND A CRASH" and still ended with status 0, so a
# job that checks its status missed every finding. Now the run ends with a
# status other than 0 when a harness crashed, hung or ran out of memory,
# and says which harness found which. Four tiny libFuzzer harnesses (one
# quiet, one that aborts, one that loops, one that asks for too much
# memory) go through the run-and-collect part of the script.
set -euo pipefail
build="$1"
src="$2"
if ! command -v clang++-14 >/dev/null; then
  echo "clang++-14 is not installed"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tests/fuzz" "$work/fuzz"
printf 'x' >"$work/saat"

# harness <name> <body>: a harness doing <body> for every input of one byte or more.
harness() {
  cat >"$work/$1.cpp" <<CPP
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)data;
    if (size > 0) {
        $2
    }
    return 0;
}
CPP
  clang++-14 -O1 -fsanitize=fuzzer,address "$work/$1.cpp" -o "$work/tests/fuzz/fuzz_$1"
  echo "$work/saat" >"$work/fuzz/$1.seeds"
}
harness ruhig 'static volatile int n; ++n;'
harness absturz 'abort();'
harness haengt 'for (volatile int i = 0;; i = i + 1) {}'
harness speicher 'static char* volatile p; if (!p) { p = static_cast<char*>(malloc(size_t(200) << 20)); memset(p, 1, size_t(200) << 20); }'

# The 200 MB one harness fills once and keeps are beyond the limit, and
# every later input is quick, so libFuzzer's memory watch (once a second)
# finds them however slow the loaded machine is: filling them again for
# every input could outlast the time an input may take. The quiet harness
# stays well below the limit (with the address sanitizer keeping little
# freed memory).
export QUOR_FUZZ_TIMEOUT=2 QUOR_FUZZ_RSS_MB=128 QUOR_FUZZ_JOBS=4
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0:quarantine_size_mb=16"
# shellcheck source=../../tools/fuzz_run.sh
source "$src/tools/fuzz_run.sh"

fehler=0
pruefe() { # <what> <condition...>
  local was="$1"
  shift
  if ! "$@"; then
    echo "FAILED: $was"
    fehler=1
  fi
}

status=0
ausgabe="$(fuzz_run_all "$work" 3 ruhig absturz haengt speicher)" || status=$?
echo "$ausgabe"
pruefe "a run with findings ends with a status other than 0" test "$status" -ne 0
pruefe "the quiet harness is reported clean" grep -q '^ruhig: no crash' <<<"$ausgabe"
pruefe "the crash is named" grep -q '^absturz: found a crash' <<<"$ausgabe"
pruefe "the hang is named" grep -q '^haengt: found a hang' <<<"$ausgabe"
pruefe "the out-of-memory is named" grep -q '^speicher: found an out-of-memory' <<<"$ausgabe"
pruefe "the summary lists each finding" \
  grep -q '^Findings: absturz (crash), haengt (hang), speicher (out-of-memory)$' <<<"$ausgabe"
pruefe "the crashing input is kept" compgen -G "$work/crashes/absturz/crash-*" >/dev/null

status=0
ausgabe="$(fuzz_run_all "$work" 1 ruhig)" || status=$?
echo "$ausgabe"
pruefe "a clean run ends with status 0" test "$status" -eq 0
pruefe "a clean run reports no findings" grep -q '^No findings\.$' <<<"$ausgabe"
exit $fehler

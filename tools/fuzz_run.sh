# Runs fuzz harnesses built with libFuzzer and reports what each found.
# Sourced by tools/fuzz.sh (and by its test); defines
#
#   fuzz_run_all <build> <seconds> <harness...>
#
# which runs each harness <build>/tests/fuzz/fuzz_<harness> for the given
# seconds, QUOR_FUZZ_JOBS of them at a time (default 2), starting from the
# seeds listed in <build>/fuzz/<harness>.seeds. The grown corpora stay in
# <build>/corpus/<harness>/; an input that crashes a harness is written to
# <build>/crashes/<harness>/, the log beside it. Each harness's line says
# whether it ran clean or found a crash, a hang or an out-of-memory; a last
# line lists the findings, and the status is 1 when there are any. An
# input may run QUOR_FUZZ_TIMEOUT seconds (default 20) and take
# QUOR_FUZZ_RSS_MB megabytes (default 4096).

# A figure of libFuzzer's final statistics of the harness in $name.
fuzz_stat() { grep -m1 -o "stat::$1: *[0-9]*" "$build/crashes/$name.log" | grep -o '[0-9]*$'; }

# What the log $1 of a harness that ended with a failure says it found:
# "hang" (an input ran longer than the timeout), "out-of-memory" (an input
# took more than the memory limit) or "crash" (anything else: a sanitizer's
# report, a deadly signal, a harness that would not run).
fuzz_finding() {
  if grep -q 'ERROR: libFuzzer: timeout' "$1"; then echo hang
  elif grep -q 'ERROR: libFuzzer: out-of-memory' "$1"; then echo out-of-memory
  else echo crash; fi
}

fuzz_run_one() {
  local name="$1"
  local corpus="$build/corpus/$name" crashes="$build/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  rm -f "$build/crashes/$name.finding"
  # Seeds: single files and whole folders (the kept reproducers).
  while IFS= read -r seed; do
    [ -n "$seed" ] || continue
    if [ -d "$seed" ]; then cp -n "$seed"/* "$corpus"/ 2>/dev/null || true
    else cp -n "$seed" "$corpus/seed_$(basename "$seed")"; fi
  done <"$build/fuzz/$name.seeds"
  if "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout="${QUOR_FUZZ_TIMEOUT:-20}" \
    -rss_limit_mb="${QUOR_FUZZ_RSS_MB:-4096}" -detect_leaks=0 \
    -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" >"$build/crashes/$name.log" 2>&1; then
    echo "$name: no crash ($(fuzz_stat number_of_executed_units) inputs, $(fuzz_stat average_exec_per_sec) a second)"
  else
    local finding
    finding="$(fuzz_finding "$build/crashes/$name.log")"
    echo "$finding" >"$build/crashes/$name.finding"
    local article=a
    [ "$finding" = out-of-memory ] && article=an
    echo "$name: found $article $finding, see $build/crashes/$name.log and $crashes/"
  fi
}

# Runs the harnesses and ends with status 1 when any of them found
# something, after a last line that lists each finding.
fuzz_run_all() {
  local build="$1" seconds="$2"
  shift 2
  local jobs_max="${QUOR_FUZZ_JOBS:-2}" name
  for name in "$@"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
    fuzz_run_one "$name" &
  done
  wait
  local findings=()
  for name in "$@"; do
    if [ -s "$build/crashes/$name.finding" ]; then
      findings+=("$name ($(cat "$build/crashes/$name.finding"))")
    fi
  done
  if [ ${#findings[@]} -eq 0 ]; then
    echo "No findings."
    return 0
  fi
  local list
  list="$(printf '%s, ' "${findings[@]}")"
  echo "Findings: ${list%, }"
  return 1
}

#!/usr/bin/env bash
# Printing through a real print system: starts a private CUPS server of its
# own (its own folders, a socket of its own; the machine's print system is
# not touched) with two queues of the cups-pdf driver, "QuorTest" paused,
# so that it keeps the jobs it takes, and "QuorAbweisend", which refuses
# jobs, and runs the Cupsdruck tests (the sheet's print), the
# Cupsmehrfachdruck and Cupsmehrfachdruckpruefung tests (the multi-file
# print) and the CupsDruckpruefung tests (the print command of the program)
# against it. The server is stopped and its folders removed however the
# tests end. Skipped where
# cupsd, lpadmin or the cups-pdf driver are missing.
# Arguments: the build folder and the source folder.
set -euo pipefail
build="$1"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
for tool in cupsd lpadmin cupsreject cupsdisable lpstat; do
  command -v "$tool" >/dev/null 2>&1 || PATH="$PATH:/usr/sbin"
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing"; exit 77; }
done
[ -f "$ppd" ] || { echo "skipped: the cups-pdf driver is missing"; exit 77; }
[ "$(id -u)" -eq 0 ] || { echo "skipped: a private print server needs root"; exit 77; }

w="$(mktemp -d /tmp/quor-cups.XXXXXX)"
pid=""
starten() {
  cupsd -f -c "$w/cupsd.conf" -s "$w/cups-files.conf" >>"$w/log/cupsd.out" 2>&1 &
  pid=$!
  for _ in $(seq 100); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
  lpstat -r >/dev/null 2>&1
}
stoppen() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  pid=""
}
aufraeumen() {
  stoppen
  rm -rf "$w"
}
trap aufraeumen EXIT
chmod 755 "$w"
mkdir -p "$w/root/ppd" "$w/spool/tmp" "$w/cache" "$w/state" "$w/log"
cat >"$w/cups-files.conf" <<EOF
ServerRoot $w/root
RequestRoot $w/spool
TempDir $w/spool/tmp
CacheDir $w/cache
StateDir $w/state
ErrorLog $w/log/error_log
AccessLog $w/log/access_log
PageLog $w/log/page_log
FileDevice Yes
EOF
cat >"$w/cupsd.conf" <<EOF
Listen $w/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
<Location />
  Order allow,deny
  Allow all
</Location>
EOF
export CUPS_SERVER="$w/cups.sock"
if ! starten; then
  echo "skipped: the private print server did not start"
  cat "$w/log/cupsd.out" "$w/log/error_log" 2>/dev/null || true
  exit 77
fi
# The server may answer "running" a moment before it takes requests (seen
# under a loaded machine): each set-up step is tried again for a while.
wiederholt() {
  for _ in $(seq 50); do "$@" 2>/dev/null && return 0; sleep 0.2; done
  "$@"
}
wiederholt lpadmin -p QuorTest -E -v file:///dev/null -P "$ppd"
wiederholt cupsdisable QuorTest
wiederholt lpadmin -p QuorAbweisend -E -v file:///dev/null -P "$ppd"
wiederholt cupsreject QuorAbweisend
rc=0
QUOR_CUPS_TEST=1 QT_QPA_PLATFORM=offscreen "$build/tests/test_graphics" --gtest_filter='Cupsdruck.*' || rc=1
QUOR_CUPS_TEST=1 QT_QPA_PLATFORM=offscreen "$build/tests/test_app" --gtest_filter='Cupsmehrfachdruck.*:CupsDruckabbruch.*:Cupsmehrfachdruckpruefung.*:CupsDruckpruefung.*' || rc=1
# The server stops while a job is printed (the tests end it, by the number
# they are given): the print must fail in the open. It is started again
# for each program.
for programm in test_graphics test_app; do
  stoppen
  starten || { echo "the private print server did not start again"; rc=1; continue; }
  QUOR_CUPSD_PID="$pid" QT_QPA_PLATFORM=offscreen "$build/tests/$programm" --gtest_filter='CupsGestoppt.*' || rc=1
done
exit $rc

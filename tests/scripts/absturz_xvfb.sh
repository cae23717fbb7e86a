#!/usr/bin/env bash
# A run that ends without warning (kill -KILL stands for a crash or a power
# cut) under a virtual X display, with autosave on every minute:
# - a copy of the demo is changed and not saved; once the autosave is
#   written, the program is killed;
# - the next start names the autosave once, kept in the per-user
#   configuration's "Autosave" folder, and removes the ended run's
#   temporary folder; a further start names nothing;
# - opened, the kept file is the document again under its own name: Ctrl+S
#   writes the document, which then reads as the same change saved in the
#   usual way.
# Arguments: build folder, source folder. Exit 77 = skipped (no Xvfb here).
set -u
build="$1"
source_dir="$2"
. "$(dirname "$0")/xvfb_programm.bash"
xvfb_vorbereiten "$build" xdotool
[ -x /usr/bin/python3 ] || exit 77

inner=$(mktemp)
cat > "$inner" <<'INNER'
set -u
source "$source_dir/tests/scripts/xvfb_programm.bash"
xvfb_arbeitsordner
behalten="$XDG_CONFIG_HOME/quor/Autosave"
anzahl_behalten() { ls "$behalten"/*.kzq 2>/dev/null | wc -l; }

# Autosave on, every 60 seconds (the shortest interval): the five numbers
# the program keeps at its end (undo, zoom reset, autosave, interval, screen
# symbols), each a double in base64.
zahl() {
  /usr/bin/python3 -c 'import base64, struct, sys; print(base64.b64encode(struct.pack("<d", float(sys.argv[1]))).decode())' "$1"
}
{
  echo "VRD-LAMINORViewertmyregistry=i:5"
  n=1
  for w in 1 6 5 60 5; do
    echo "VRD-LAMINORViewertmyregistry$n=\"b:$(zahl $w)\""
    n=$((n + 1))
  done
} >> "$XDG_CONFIG_HOME/quor/VRD-Software/VRD-LAMINORViewer.ini"

# The same change, saved in the usual way.
vergleich() {
  cp "$source_dir/examples/demo.kzq" "$work/gesichert.kzq"
  starten "$work/gesichert.kzq" || return 1
  a0_waehlen || { kill -KILL $pid; return 1; }
  speichern "$work/gesichert.kzq" || { kill -KILL $pid; return 1; }
  kill -TERM $pid
  ende_abwarten 143 || return 1
  [ "$(anzahl_behalten)" = 0 ] || { echo "a saved document was kept"; return 1; }
}

getoetet() {
  cp "$source_dir/examples/demo.kzq" "$work/absturz.kzq"
  starten "$work/absturz.kzq" || return 1
  a0_waehlen || { kill -KILL $pid; return 1; }
  local autosave=""
  for _ in $(seq 1 240); do
    autosave=$(ls "$TMPDIR"/quor-*/Autosave*.kzq 2>/dev/null | head -n 1)
    [ -n "$autosave" ] && break
    sleep 0.5
  done
  [ -n "$autosave" ] || { echo "no autosave within two minutes"; kill -KILL $pid; return 1; }
  sleep 1
  kill -KILL $pid
  wait $pid 2>/dev/null
  [ "$(anzahl_behalten)" = 0 ] || { echo "a killed run kept a file itself"; return 1; }
  [ -f "$autosave" ] || { echo "the autosave went with the killed run"; return 1; }
}

genannt() {
  "$build/quor" &
  pid=$!
  box=$(warte_auf "^Hinweis$")
  [ -n "$box" ] || { echo "the start did not name the autosave"; kill -KILL $pid; return 1; }
  for _ in $(seq 1 20); do
    xdotool search --onlyvisible --name "^Hinweis$" >/dev/null 2>&1 || break
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
    sleep 0.5
  done
  [ "$(anzahl_behalten)" = 1 ] || { echo "$(anzahl_behalten) files kept, not one"; kill -KILL $pid; return 1; }
  [ "$(ls -d "$TMPDIR"/quor-* | wc -l)" = 1 ] || { echo "the ended run's folder is still there"; kill -KILL $pid; return 1; }
  kill -TERM $pid
  ende_abwarten 143
}

einmal() {
  "$build/quor" &
  pid=$!
  wid=$(warte_auf "^VRD-LAMINORViewer$")
  [ -n "$wid" ] || { echo "no window appeared"; kill -KILL $pid; return 1; }
  sleep 2
  if xdotool search --onlyvisible --name "^Hinweis$" >/dev/null 2>&1; then
    echo "the autosave was named a second time"; kill -KILL $pid; return 1
  fi
  kill -TERM $pid
  ende_abwarten 143
}

geoeffnet() {
  local datei
  datei=$(ls "$behalten"/*.kzq | head -n 1)
  # Opened, the kept file carries the document's name: Ctrl+S writes it.
  "$build/quor" "$datei" &
  pid=$!
  wid=$(warte_auf "^absturz.kzq\$")
  [ -n "$wid" ] || { echo "the kept file did not open as absturz.kzq"; kill -KILL $pid; return 1; }
  xdotool windowfocus --sync "$wid" 2>/dev/null
  sleep 1
  speichern "$work/absturz.kzq" || { kill -KILL $pid; return 1; }
  kill -TERM $pid
  ende_abwarten 143 || return 1
  cmp -s "$work/absturz.kzq" "$source_dir/examples/demo.kzq" && { echo "the change was lost"; return 1; }
  laden_speichern "$work/absturz.kzq" || return 1
  laden_speichern "$work/gesichert.kzq" || return 1
  gleich "$work/absturz.kzq" "$work/gesichert.kzq" || { echo "the kept file is not the change"; return 1; }
}

rc=0
for t in vergleich getoetet genannt einmal geoeffnet; do
  if $t; then echo "ok: $t"; else echo "FAILED: $t"; rc=1; break; fi
done
rm -rf "$work"
exit $rc
INNER
export build source_dir
xvfb_ausfuehren "$inner"

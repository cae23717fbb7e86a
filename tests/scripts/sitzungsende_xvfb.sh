#!/usr/bin/env bash
# Unsaved work and the end of the real program under a virtual X display, on
# copies of the demo document:
# - changed and saved, then ended with "Datei / Beenden": nothing is kept;
# - changed and not saved, then killed with SIGTERM: the change is kept in a
#   file of the per-user configuration's "Autosave" folder;
# - that file is byte for byte what saving the same change writes; the next
#   start names it, and loaded by the program and saved again it gives what
#   the saved change gives.
# Arguments: build folder, source folder. Exit 77 = skipped (no Xvfb here).
set -u
build="$1"
source_dir="$2"
. "$(dirname "$0")/xvfb_programm.bash"
xvfb_vorbereiten "$build" xdotool

inner=$(mktemp)
cat > "$inner" <<'INNER'
set -u
source "$source_dir/tests/scripts/xvfb_programm.bash"
xvfb_arbeitsordner
behalten="$XDG_CONFIG_HOME/quor/Autosave"

# The kept documents (each has a record of its document beside it).
anzahl_behalten() { ls "$behalten"/*.kzq 2>/dev/null | wc -l; }

gesichert_beendet() {
  cp "$source_dir/examples/demo.kzq" "$work/gesichert.kzq"
  starten "$work/gesichert.kzq" || return 1
  a0_waehlen || { kill -KILL $pid; return 1; }
  speichern "$work/gesichert.kzq" || { kill -KILL $pid; return 1; }
  xdotool key alt+d; sleep 0.5; xdotool key b
  box=$(warte_auf "^Bestätigen$")
  [ -n "$box" ] || { echo "Beenden did not ask"; kill -KILL $pid; return 1; }
  xdotool windowfocus --sync "$box" 2>/dev/null
  xdotool key Return
  ende_abwarten 0 || return 1
  [ "$(anzahl_behalten)" = 0 ] || { echo "a saved document left $(ls "$behalten")"; return 1; }
}

ungesichert_beendet() {
  cp "$source_dir/examples/demo.kzq" "$work/ungesichert.kzq"
  starten "$work/ungesichert.kzq" || return 1
  a0_waehlen || { kill -KILL $pid; return 1; }
  kill -TERM $pid
  ende_abwarten 143 || return 1
  [ "$(anzahl_behalten)" = 1 ] || { echo "SIGTERM kept $(anzahl_behalten) files, not one"; return 1; }
  cmp -s "$work/ungesichert.kzq" "$source_dir/examples/demo.kzq" ||
    { echo "SIGTERM changed the document's own file"; return 1; }
}

wieder_gelesen() {
  # The kept file is what Ctrl+S wrote for the same change.
  cmp "$behalten"/*.kzq "$work/gesichert.kzq" || { echo "the kept file is not the changed document"; return 1; }
  # Loaded and saved by the program, it gives what the saved change gives.
  cp "$behalten"/*.kzq "$work/wieder.kzq"
  laden_speichern "$work/wieder.kzq" hinweis || return 1
  laden_speichern "$work/gesichert.kzq" || return 1
  gleich "$work/wieder.kzq" "$work/gesichert.kzq" || { echo "the kept file reads back as another document"; return 1; }
  [ "$(anzahl_behalten)" = 1 ] || { echo "a saved document was kept again"; return 1; }
}

rc=0
for t in gesichert_beendet ungesichert_beendet wieder_gelesen; do
  if $t; then echo "ok: $t"; else echo "FAILED: $t"; rc=1; break; fi
done
rm -rf "$work"
exit $rc
INNER
export build source_dir
xvfb_ausfuehren "$inner"

#!/usr/bin/env bash
# A user's first steps with the real program under a virtual X display, on a
# copy of the demo document:
# - a menu opened (by key and by mouse) and closed with Escape leaves the keys
#   with the sheet: Ctrl+S saves the document at once;
# - the mouse wheel scrolls the sheet (the picture changes, and back);
# - after the sheet format was set to A0 and undone, the sheet-format dialog
#   confirmed with Enter keeps the 297 mm sheet;
# - kill -TERM and kill -INT end the program and leave no private temporary
#   folder behind.
# Arguments: build folder, source folder. Exit 77 = skipped (no Xvfb here).
set -u
build="$1"
source_dir="$2"
. "$(dirname "$0")/xvfb_programm.bash"
xvfb_vorbereiten "$build" xdotool import convert

inner=$(mktemp)
cat > "$inner" <<'INNER'
set -u
source "$source_dir/tests/scripts/xvfb_programm.bash"
xvfb_arbeitsordner
doc="$work/demo.kzq"

stempel() { stat -c '%i %Y' "$doc"; }
# Waits up to 5 s for the document file to be replaced.
gespeichert() {
  for _ in $(seq 1 300); do
    [ "$(stempel)" != "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
starten() {
  cp "$source_dir/examples/demo.kzq" "$doc"
  "$build/quor" "$doc" &
  pid=$!
  wid=$(warte_auf "^demo.kzq$")
  [ -n "$wid" ] || { echo "no window appeared"; kill $pid; return 1; }
  xdotool windowfocus --sync "$wid" 2>/dev/null
  sleep 1
}
beenden() {
  kill -TERM $pid 2>/dev/null
  wait $pid 2>/dev/null
  return 0
}
# The row of the first dark pixel in column 640 below the toolbar: the sheet's
# upper edge moves with the view (the soil symbols change at every paint, so
# whole pictures are not compared).
oberkante() {
  import -window "$wid" "$work/bild.png" 2>/dev/null
  convert "$work/bild.png" -crop 1x700+640+60 +repage -colorspace Gray -threshold 50% txt:- 2>/dev/null |
    awk -F'[,:]' '/#000000|black/ { print $2 + 60; exit }'
}

tasten_nach_menue() {
  starten || return 1
  # Opened with Alt+D, closed with Escape.
  sleep 1.1
  s=$(stempel)
  xdotool key alt+d; sleep 0.8; xdotool key Escape; sleep 0.8
  xdotool key ctrl+s
  gespeichert "$s" || { echo "Ctrl+S after a menu closed by key did not save"; beenden; return 1; }
  # Opened with a click on the menu bar, closed with Escape.
  sleep 1.1
  s=$(stempel)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool mousemove --window "$wid" 20 10 click 1; sleep 0.8; xdotool key Escape; sleep 0.8
  xdotool key ctrl+s
  gespeichert "$s" || { echo "Ctrl+S after a menu closed by mouse did not save"; beenden; return 1; }
  beenden
}

mausrad() {
  starten || return 1
  xdotool mousemove --window "$wid" 400 400; sleep 0.5
  # The view opens at the top of the sheet: a notch towards the user scrolls down.
  vorher=""
  for _ in $(seq 1 20); do
    vorher=$(oberkante)
    [ -n "$vorher" ] && break
    sleep 0.5
  done
  xdotool click 5; sleep 0.3; xdotool click 5; sleep 1
  unten=$(oberkante)
  xdotool click 4; sleep 0.3; xdotool click 4; sleep 1
  zurueck=$(oberkante)
  echo "upper edge at rows $vorher, $unten, $zurueck"
  [ -n "$vorher" ] && [ -n "$unten" ] && [ "$unten" -lt "$vorher" ] ||
    { echo "the wheel did not scroll"; beenden; return 1; }
  [ "$zurueck" = "$vorher" ] || { echo "the wheel did not scroll back"; beenden; return 1; }
  beenden
}

# Ctrl+S; the saved sheet height (the first value in the hundreds of
# millimetres after the stroke-font line) must be $1 ("8.41..." for A0, "2.97..." for 297 mm).
speichern_mit_hoehe() {
  sleep 1.1
  s=$(stempel)
  xdotool key ctrl+s
  gespeichert "$s" || { echo "Ctrl+S after the dialog did not save"; return 1; }
  hoehe=$(awk '/^1 STANDARD\.STZ/ { f = 1 } f && /E\+0002/ { print; exit }' "$doc" | tr -d ' \r')
  [ "$hoehe" = "$1E+0002" ] || { echo "the saved sheet is $hoehe mm high, not $1E+0002"; return 1; }
}

blattformat_nach_undo() {
  # The A0 choice reaches the document (saving clears the undo history, so
  # this is a run of its own).
  starten || return 1
  a0_waehlen || { beenden; return 1; }
  speichern_mit_hoehe 8.41000000000000 || { beenden; return 1; }
  beenden
  # Chosen, undone with Ctrl+Z, the dialog opened again and confirmed at once:
  # the sheet stays as undo left it.
  starten || return 1
  a0_waehlen || { beenden; return 1; }
  xdotool key ctrl+z; sleep 0.8
  blattformat_oeffnen || { echo "the sheet-format dialog did not open again"; beenden; return 1; }
  xdotool key Return; sleep 0.8
  speichern_mit_hoehe 2.97000000000000 || { beenden; return 1; }
  beenden
}

signal_raeumt_auf() {
  for sig in TERM INT; do
    starten || return 1
    ls "$TMPDIR" | grep -q '^quor-' || { echo "no private temporary folder while running"; beenden; return 1; }
    kill -$sig $pid
    for _ in $(seq 1 50); do
      kill -0 $pid 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 $pid 2>/dev/null; then echo "SIG$sig did not end the program"; kill -KILL $pid; return 1; fi
    wait $pid
    if ls "$TMPDIR" | grep -q '^quor-'; then echo "SIG$sig left $(ls "$TMPDIR")"; return 1; fi
  done
}

rc=0
for t in tasten_nach_menue mausrad blattformat_nach_undo signal_raeumt_auf; do
  if $t; then echo "ok: $t"; else echo "FAILED: $t"; rc=1; fi
done
rm -rf "$work"
exit $rc
INNER
export build source_dir
xvfb_ausfuehren "$inner"

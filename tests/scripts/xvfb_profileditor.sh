#!/usr/bin/env bash
# A new user enters a borehole profile with the real program under a virtual
# X display, on a copy of the demo document: the context menu's
# "Eingabe / Bohrprofil" opens the profile editor, "&neues" makes a profile,
# "&Schichten" opens the layer input form, three layers are typed there (SEP
# short texts, "Kürzel &interpretieren", Enter for the next layer, "&OK"),
# "fe&rtig" and Escape leave the editor, Ctrl+S saves. The saved file holds
# the three short texts; the program opens it again.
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
doc="$work/demo.kzq"

fokus() { xdotool windowfocus --sync "$1" 2>/dev/null; sleep 0.4; }
beenden() {
  kill -TERM $pid 2>/dev/null
  wait $pid 2>/dev/null
  return 0
}

cp "$source_dir/examples/demo.kzq" "$doc"
"$build/quor" "$doc" &
pid=$!
wid=$(warte_auf "^demo.kzq$")
[ -n "$wid" ] || { echo "no window appeared"; kill $pid; exit 1; }
fokus "$wid"
sleep 1

# Context menu, third group "Eingabe", its second entry "Bohrprofil".
xdotool mousemove --window "$wid" 600 500 click 3; sleep 0.8
xdotool key Down Down Down Right; sleep 0.6
xdotool key Down Return; sleep 0.8
sel=$(warte_auf "^Bohrprofil$")
[ -n "$sel" ] || { echo "the selection dialog did not open"; beenden; exit 1; }
fokus "$sel"
xdotool key alt+n; sleep 0.8
menu=$(warte_auf "^Bohrprofil$")
[ -n "$menu" ] || { echo "the editor menu did not open"; beenden; exit 1; }
fokus "$menu"
xdotool key alt+s; sleep 0.8
form=$(warte_auf "^Schichtdaten")
[ -n "$form" ] || { echo "the layer input form did not open"; beenden; exit 1; }
fokus "$form"
for zeile in "1.20/qh/fS" "2.60/qh/mS" "4.10/qh/G"; do
  xdotool type --delay 20 "$zeile"; sleep 0.2
  xdotool key alt+i; sleep 0.5     # "Kürzel &interpretieren"
  xdotool key alt+n; sleep 0.5     # "&nächste"
done
xdotool key alt+o; sleep 0.8       # "&OK"
menu=$(warte_auf "^Bohrprofil$")
fokus "$menu"
xdotool key Return; sleep 0.8      # "fe&rtig"
sel=$(warte_auf "^Bohrprofil$")
fokus "$sel"
xdotool key Escape; sleep 0.8
fokus "$wid"
xdotool key ctrl+s; sleep 1.5
beenden

rc=0
for zeile in "1.20/qh/fS" "2.60/qh/mS" "4.10/qh/G"; do
  grep -qF "$zeile" "$doc" || { echo "the saved document lacks $zeile"; rc=1; }
done
# Opened again.
"$build/quor" "$doc" &
pid=$!
wid=$(warte_auf "^demo.kzq$")
[ -n "$wid" ] || { echo "the saved document did not open"; rc=1; }
beenden
[ $rc = 0 ] && echo "ok: profile with three layers entered, saved and opened again"
rm -rf "$work"
exit $rc
INNER
export build source_dir
xvfb_ausfuehren "$inner"

#!/usr/bin/env bash
# Digitising a layer polygon with the mouse in the real program under a
# virtual X display, on a copy of the demo document (which holds one
# polygon): "Neues Schichtpolygon" from the context menu, its information
# dialog confirmed, four left clicks on the sheet, a right click that takes
# the last point back, "übernehmen" of the digitising form to store, the
# polygon dialog confirmed with
# Return; Ctrl+S then saves a document with two polygons, the new one of
# three points.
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

warte_auf() { # window name -> id, empty after 5 s
  for _ in $(seq 1 50); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.1
  done
}
beenden() {
  kill -TERM $pid 2>/dev/null
  wait $pid 2>/dev/null
}

cp "$source_dir/examples/demo.kzq" "$doc"
"$build/quor" "$doc" &
pid=$!
wid=$(warte_auf "^demo.kzq$")
[ -n "$wid" ] || { echo "no window appeared"; kill $pid; exit 1; }
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1

# The context menu's groups, tried from the top: the first item of the
# polygon group opens "Schichtpolygon definieren".
dlg=""
for runter in 0 1 2 3 4 5 6 7; do
  xdotool mousemove --window "$wid" 600 500 click 3; sleep 0.8
  xdotool key Down
  for _ in $(seq 1 $runter); do xdotool key Down; done
  xdotool key Right; sleep 0.4; xdotool key Return; sleep 0.8
  dlg=$(warte_auf "^Schichtpolygon definieren$")
  [ -n "$dlg" ] && break
  xdotool key Escape; sleep 0.3; xdotool key Escape; sleep 0.3
done
[ -n "$dlg" ] || { echo "the polygon command was not found in the context menu"; beenden; exit 1; }
xdotool windowfocus --sync "$dlg" 2>/dev/null
xdotool key Return; sleep 0.8

# Four points, the last taken back with the right button.
for p in "500 600" "700 600" "600 750" "650 800"; do
  xdotool mousemove --window "$wid" $p; sleep 0.2; xdotool click 1; sleep 0.4
done
xdotool click 3; sleep 0.5
# "übernehmen" of the small form over the sheet stores the polygon.
form=$(warte_auf "^Polygon 2$")
[ -n "$form" ] || { echo "the digitising form is not shown"; beenden; exit 1; }
xdotool mousemove --window "$form" 40 15 click 1; sleep 0.8
edit=$(warte_auf "^Schichtpolygon 2$")
[ -n "$edit" ] || { echo "Return did not open the polygon dialog"; beenden; exit 1; }
xdotool windowfocus --sync "$edit" 2>/dev/null
xdotool key Return; sleep 0.8

s=$(stat -c '%i %Y' "$doc")
sleep 1.1
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key ctrl+s
for _ in $(seq 1 300); do
  [ "$(stat -c '%i %Y' "$doc")" != "$s" ] && break
  sleep 0.1
done
beenden
python3 - "$doc" <<'PY' || exit 1
import sys
d = open(sys.argv[1], "rb").read()
i = d.find(b"\r\n2\r\n30 0 0 0\r\n245 225 160\r\n")
if i < 0:
    sys.exit("the saved document does not hold two polygons")
rest = d[i:].split(b"\r\n")
# The demo polygon: 9 lines of values and texts, then its 4 points.
neu = rest[2 + 8 + 4:]
if neu[7] != b"3":
    sys.exit("the new polygon has %r points, not 3" % neu[7])
print("ok: two polygons saved, the new one of three points")
PY
rc=$?
rm -rf "$work"
exit $rc
INNER
export build source_dir
xvfb_ausfuehren "$inner"

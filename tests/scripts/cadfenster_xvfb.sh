#!/usr/bin/env bash
# The free drawing's tool window as a user meets it, with the real program
# under a virtual X display on a copy of the demo document:
# - "Mini-CAD" from the context menu's "Ansicht" group shows the floating
#   window "CAD" at the lower right of the sheet;
# - a click on its rectangle button presses that button and releases the
#   line button pressed before: the window's picture turns over at both;
# - "Mini-CAD" again hides the window.
# Arguments: build folder, source folder. Exit 77 = skipped (no Xvfb here).
set -u
build="$1"
source_dir="$2"
. "$(dirname "$0")/xvfb_programm.bash"
xvfb_vorbereiten "$build" xdotool xwininfo import convert

inner=$(mktemp)
cat > "$inner" <<'INNER'
set -u
source "$source_dir/tests/scripts/xvfb_programm.bash"
xvfb_arbeitsordner

beenden() {
  kill -TERM $pid 2>/dev/null
  wait $pid 2>/dev/null
  rm -rf "$work"
}
# Absolute left, top, width and height of a window.
lage() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                           /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

doc="$work/demo.kzq"
cp "$source_dir/examples/demo.kzq" "$doc"
"$build/quor" "$doc" > "$work/quor.log" 2>&1 &
pid=$!
wid=$(warte_auf "^demo.kzq$")
[ -n "$wid" ] || { echo "no window appeared"; kill $pid; exit 1; }
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1.5
rc=0

minicad an || { echo "Mini-CAD did not show the tool window \"CAD\""; beenden; exit 1; }
sleep 1
read -r hx hy hb hh <<< "$(lage "$wid")"
read -r cx cy cb ch <<< "$(lage "$cad")"
echo "main window $hx,$hy ${hb}x$hh; tool window $cx,$cy ${cb}x$ch"
# At the sheet's lower right: its right edge left of the main window's by at
# most a scroll bar and frame, its lower edge above the main window's by at
# most the scroll bar, frame and status bar; wholly in the right half.
rechts=$((hx + hb - cx - cb))
unten=$((hy + hh - cy - ch))
if [ $rechts -lt 0 ] || [ $rechts -gt 60 ] || [ $unten -lt 0 ] || [ $unten -gt 120 ] || [ $cx -lt $((hx + hb / 2)) ]; then
  echo "the tool window is not at the sheet's lower right (right gap $rechts, lower gap $unten)"
  rc=1
fi
# 45 buttons of 26 pixels in three columns.
[ "$cb" -ge 78 ] && [ "$ch" -ge 390 ] || { echo "the tool window is too small for its buttons"; rc=1; }

# The line tool (button 10: column 0, row 3) is pressed at the start; the
# rectangle tool is button 17 (column 1, row 5).
import -window "$cad" "$work/vorher.png" 2>/dev/null
xdotool mousemove --window "$cad" 39 143 click 1; sleep 1
import -window "$cad" "$work/nachher.png" 2>/dev/null
for knopf in "0 3 line" "1 5 rectangle"; do
  set -- $knopf
  a=$(knopfhelligkeit "$work/vorher.png" "$1" "$2")
  b=$(knopfhelligkeit "$work/nachher.png" "$1" "$2")
  echo "$3 button: brightness $a before, $b after the click"
  awk -v a="$a" -v b="$b" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d > 0.2) }' ||
    { echo "the $3 button did not change its pressed state"; rc=1; }
done

minicad aus || { echo "Mini-CAD again did not hide the tool window"; rc=1; }
beenden
exit $rc
INNER
export build source_dir
xvfb_ausfuehren "$inner"

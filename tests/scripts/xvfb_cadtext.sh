#!/usr/bin/env bash
# The free drawing's text tool with real clicks in the real program under a
# virtual X display, on a copy of the demo document:
# - "Mini-CAD" from the context menu shows the tool window "CAD"; a click on
#   its text button chooses the text tool;
# - a click on the sheet opens "Neuer Text"; a text typed and Return place it;
# - a click on the tool window's line button then chooses the line tool and
#   opens no other "Neuer Text" (the sheet used to keep the mouse after the
#   dialog, so that every click on the tool window opened another text);
# - a line drawn on the sheet and Ctrl+S: the saved document holds one text
#   and one line object more than the demo.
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
# Objects of one kind in the document's drawing blocks: the head lines "<kind> & <layer>".
objekte() { grep -c -a "^$2 & [0-9]*"$'\r$' "$1"; }
# A click on the tool window's button at column, row (26 pixels each).
knopf() { xdotool mousemove --window "$cad" $(($1 * 26 + 13)) $(($2 * 26 + 13)) click 1; }

doc="$work/demo.kzq"
cp "$source_dir/examples/demo.kzq" "$doc"
texte=$(objekte "$doc" 2)
linien=$(objekte "$doc" 1)
"$build/quor" "$doc" > "$work/quor.log" 2>&1 &
pid=$!
wid=$(warte_auf "^demo.kzq$")
[ -n "$wid" ] || { echo "no window appeared"; kill $pid; exit 1; }
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1.5
rc=0

minicad an || { echo "Mini-CAD did not show the tool window \"CAD\""; beenden; exit 1; }
sleep 1
# The text tool is button 21 (column 2, row 6), the line tool button 10
# (column 0, row 3).
knopf 2 6; sleep 0.5
xdotool mousemove --window "$wid" 420 460 click 1
neu=$(warte_auf "^Neuer Text")
[ -n "$neu" ] || { echo "a click of the text tool on the sheet opened no \"Neuer Text\""; beenden; exit 1; }
sleep 0.5
xdotool type --delay 50 "Probe"
xdotool key Return
weg "^Neuer Text" || { echo "\"Neuer Text\" did not close on Return"; beenden; exit 1; }
sleep 0.5

import -window "$cad" "$work/vorher.png" 2>/dev/null
knopf 0 3; sleep 1.5
if [ -n "$(xdotool search --onlyvisible --name "^Neuer Text" 2>/dev/null)" ]; then
  echo "a click on the tool window opened another \"Neuer Text\""
  xdotool key Escape; sleep 0.5
  rc=1
fi
import -window "$cad" "$work/nachher.png" 2>/dev/null
for k in "0 3 line" "2 6 text"; do
  set -- $k
  a=$(knopfhelligkeit "$work/vorher.png" "$1" "$2")
  b=$(knopfhelligkeit "$work/nachher.png" "$1" "$2")
  echo "$3 button: brightness $a before, $b after the click"
  awk -v a="$a" -v b="$b" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d > 0.2) }' ||
    { echo "the $3 button did not change its pressed state"; rc=1; }
done

# The line tool draws: press, move in steps, release.
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool mousemove --window "$wid" 400 520; sleep 0.3
xdotool mousedown 1; sleep 0.3
for x in 430 470 510 550; do
  xdotool mousemove --window "$wid" $x 560; sleep 0.1
done
sleep 0.3
xdotool mouseup 1; sleep 0.5

s=$(stempel "$doc")
sleep 1.1
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key ctrl+s
for _ in $(seq 1 300); do
  [ "$(stempel "$doc")" != "$s" ] && break
  sleep 0.1
done
textenach=$(objekte "$doc" 2)
liniennach=$(objekte "$doc" 1)
echo "texts $texte -> $textenach, lines $linien -> $liniennach"
[ "$textenach" -eq $((texte + 1)) ] || { echo "the saved document does not hold the one new text"; rc=1; }
[ "$liniennach" -eq $((linien + 1)) ] || { echo "the saved document does not hold the one new line"; rc=1; }
beenden
exit $rc
INNER
export build source_dir
xvfb_ausfuehren "$inner"

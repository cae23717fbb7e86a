#!/usr/bin/env bash
# Drawing a line with the mouse in the free drawing of the real program under
# a virtual X display, on a copy of the demo document: "Mini-CAD" from the
# context menu shows the editor with its tool window (the line tool is
# chosen), a press, a move and a release on the sheet draw the line, Ctrl+S
# saves; the saved document holds one line object more than the demo.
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

warte_auf() { # window name -> id, empty after 3 s
  for _ in $(seq 1 30); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.1
  done
}
beenden() {
  kill -TERM $pid 2>/dev/null
  wait $pid 2>/dev/null
}
linien() { # line objects of the drawing blocks: the head lines "1 & <layer>"
  grep -c -a $'^1 & [0-9]*\r$' "$1"
}

cp "$source_dir/examples/demo.kzq" "$doc"
vorher=$(linien "$doc")
"$build/quor" "$doc" &
pid=$!
wid=$(warte_auf "^demo.kzq$")
[ -n "$wid" ] || { echo "no window appeared"; kill $pid; exit 1; }
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1

# "Mini-CAD" is looked for in the context menu's groups, group by group and
# item by item, until the tool window "CAD" appears.
cad=""
for gruppe in 3 2 4 1 5 0 6 7; do
  for punkt in 2 1 3 0 4 5 6 7; do
    xdotool mousemove --window "$wid" 600 500 click 3; sleep 0.6
    xdotool key Down
    for _ in $(seq 1 $gruppe); do xdotool key Down; done
    xdotool key Right; sleep 0.3
    for _ in $(seq 1 $punkt); do xdotool key Down; done
    xdotool key Return; sleep 0.8
    cad=$(warte_auf "^CAD$")
    [ -n "$cad" ] && break 2
    # Close whatever the wrong item opened.
    xdotool key Escape; sleep 0.2; xdotool key Escape; sleep 0.2
    xdotool windowfocus --sync "$wid" 2>/dev/null
  done
done
[ -n "$cad" ] || { echo "Mini-CAD was not found in the context menu"; beenden; exit 1; }

# The line: press, move in steps, release.
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool mousemove --window "$wid" 400 450; sleep 0.3
xdotool mousedown 1; sleep 0.3
for x in 430 470 510 550; do
  xdotool mousemove --window "$wid" $x 520; sleep 0.1
done
sleep 0.3
xdotool mouseup 1; sleep 0.5

s=$(stat -c '%i %Y' "$doc")
sleep 1.1
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key ctrl+s
for _ in $(seq 1 300); do
  [ "$(stat -c '%i %Y' "$doc")" != "$s" ] && break
  sleep 0.1
done
beenden
nachher=$(linien "$doc")
rm -rf "$work"
if [ "$nachher" -ne $((vorher + 1)) ]; then
  echo "the saved document holds $nachher line objects, the demo $vorher"
  exit 1
fi
echo "ok: one line drawn and saved ($vorher -> $nachher)"
INNER
export build source_dir
xvfb_ausfuehren "$inner"

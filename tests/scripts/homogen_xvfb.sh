#!/usr/bin/env bash
# The zone assignment of one layer as a user does it, with the real program
# under a virtual X display, on a copy of the demo document: a double click
# on a layer of the log BK 1 with Shift held opens the dialog
# '"Homogenbereiche" BK 1 / Schicht-Nr. n'; ticking the first set and OK
# give the layer a class, Ctrl+Z takes it back; a double click without
# Shift opens nothing.
# Arguments: build folder, source folder. Exit 77 = skipped (no Xvfb here).
set -u
build="$1"
source_dir="$2"
source "$source_dir/tests/scripts/xvfb_programm.bash"
xvfb_vorbereiten "$build" xdotool import convert

inner=$(mktemp)
cat > "$inner" <<'INNER'
set -u
source "$source_dir/tests/scripts/xvfb_programm.bash"
xvfb_arbeitsordner

speichern() { # Ctrl+S and wait up to 5 s for the file to be replaced
  local s
  sleep 1.1
  s=$(stempel "$work/a.kzq")
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key ctrl+s
  for _ in $(seq 1 300); do
    [ "$(stempel "$work/a.kzq")" != "$s" ] && return 0
    sleep 0.1
  done
  echo "Ctrl+S did not save"
  return 1
}

rc=0
cp "$source_dir/examples/demo.kzq" "$work/a.kzq"
"$build/quor" "$work/a.kzq" > "$work/log" 2>&1 &
pid=$!
wid=$(warte_auf "^a.kzq$")
[ -n "$wid" ] || { echo "no window"; kill $pid; exit 1; }
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1.5
# Layers with a class of the first zone set: the 15 class numbers follow
# the layer's depth, the first of them not 0.
klassen() { grep -a -c $'E+0000\t15\t[1-9]' "$work/a.kzq"; }
speichern || rc=1
vorher=$(klassen)

# Where BK 1 is drawn: the first fill of its column in a row through its
# lower layers (the gravel's orange), found on the screen.
import -window "$wid" "$work/bild.png" 2>/dev/null
x=$(convert "$work/bild.png" -crop 400x1+100+627 +repage txt:- 2>/dev/null |
  awk 'NR>1 { split($2,c,/[(),]/); if (c[2]>180 && c[3]>120 && c[4]<110) { split($1,p,","); print p[1]+106; exit } }')
[ -n "$x" ] || { echo "BK 1 not found on the screen"; kill $pid; exit 1; }

# Without Shift: no dialog.
xdotool mousemove --window "$wid" "$x" 627 click --repeat 2 --delay 80 1
sleep 1
[ -z "$(warte_auf '^"Homogenbereiche" BK 1')" ] || { echo "a dialog opened without Shift"; rc=1; xdotool key Escape; }

# With Shift: the layer's dialog. BK 1 has no class yet: the first set's box
# (top left of the dialog) is ticked, then OK (the default button).
xdotool mousemove --window "$wid" "$x" 627 keydown shift click --repeat 2 --delay 80 1 keyup shift
d=$(warte_auf '^"Homogenbereiche" BK 1 / Schicht-Nr\. [0-9]+$')
if [ -z "$d" ]; then
  echo "no zone dialog after the Shift double click"; rc=1
else
  xdotool mousemove --window "$d" 26 54 click 1; sleep 0.5
  xdotool key Return; sleep 1
  xdotool key ctrl+z; sleep 1
  speichern || rc=1
  [ "$(klassen)" = "$vorher" ] || { echo "undo did not take the class back: $(klassen), before $vorher"; rc=1; }
  # Again, saved without undo: one layer more has a class.
  xdotool mousemove --window "$wid" "$x" 627 keydown shift click --repeat 2 --delay 80 1 keyup shift
  d=$(warte_auf '^"Homogenbereiche" BK 1 / Schicht-Nr\. [0-9]+$')
  [ -n "$d" ] && xdotool mousemove --window "$d" 26 54 click 1 && sleep 0.5 && xdotool key Return && sleep 1
  speichern || rc=1
  [ "$(klassen)" = "$((vorher + 1))" ] || { echo "the assignment gave no class: $(klassen), before $vorher"; rc=1; }
fi
kill $pid; wait $pid 2>/dev/null
rm -rf "$work"
exit $rc
INNER
export build source_dir
xvfb_ausfuehren "$inner"

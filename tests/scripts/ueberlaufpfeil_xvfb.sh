#!/usr/bin/env bash
# The real program under a virtual X display with the demo: in a window too
# narrow for its menus, the menu bar ends in the style's overflow arrow; in
# the maximised window that place is empty.
# Arguments: build folder, source folder. Exit 77 = skipped (no Xvfb here).
set -u
build="$1"
source="$2"
. "$(dirname "$0")/xvfb_programm.bash"
xvfb_vorbereiten "$build" xdotool convert import

inner=$(mktemp)
cat > "$inner" <<'INNER'
set -u
. "$source/tests/scripts/xvfb_programm.bash"
xvfb_arbeitsordner
# Dark pixels in the last 16 x 20 pixels at the right end of the menu bar.
pfeilpixel() {
  import -window "$wid" "$work/fenster.png"
  local breite
  breite=$(identify -format '%w' "$work/fenster.png")
  convert "$work/fenster.png" -crop "16x20+$((breite - 16))+0" +repage -colorspace Gray -threshold 50% \
    -negate -format '%[fx:round(mean*w*h)]' info:
}
"$build/quor" "$source/examples/demo.kzq" &
pid=$!
wid=$(warte_auf "^demo.kzq$")
rc=0
if [ -z "$wid" ]; then
  echo "no window with the demo appeared"; rc=1
else
  sleep 1
  breit=$(pfeilpixel)
  xdotool windowsize --sync "$wid" 160 400 2>/dev/null || xdotool windowsize "$wid" 160 400
  sleep 1
  schmal=$(pfeilpixel)
  echo "dark pixels at the menu bar's end: maximised $breit, narrow $schmal"
  [ "$breit" -eq 0 ] || { echo "the maximised window shows something at the menu bar's end"; rc=1; }
  [ "$schmal" -ge 4 ] || { echo "the narrow window shows no overflow arrow"; rc=1; }
fi
kill $pid 2>/dev/null
wait $pid 2>/dev/null
rm -rf "$work"
exit $rc
INNER
export build source
xvfb_ausfuehren "$inner"

#!/usr/bin/env bash
# Sheet editing as a new user tries it, with the real program under a virtual
# X display, on copies of the demo document:
# - selection mode from the context menu, a click on the log BK 1, a drag to
#   the right and Ctrl+Z leave the log where it was; the same drag saved
#   moves it;
# - Ctrl+C puts the selected log on the system clipboard as the private block
#   (xclip shows "Klemmbrett RKS V 4" and the log's name);
# - a second program pastes it with Ctrl+V: its saved document holds one
#   profile more;
# - a malformed block on the clipboard pasted with Ctrl+V changes nothing.
# Arguments: build folder, source folder. Exit 77 = skipped (no Xvfb here).
set -u
build="$1"
source_dir="$2"
. "$(dirname "$0")/xvfb_programm.bash"
xvfb_vorbereiten "$build" xdotool xclip import convert

inner=$(mktemp)
cat > "$inner" <<'INNER'
set -u
source "$source_dir/tests/scripts/xvfb_programm.bash"
xvfb_arbeitsordner
mime=application/x-vrd-quor-block

gespeichert() { # file, old stamp: waits up to 15 s for the file to be replaced
  # (a sanitizer build on a busy machine may still be pasting when Ctrl+S comes)
  for _ in $(seq 1 150); do
    [ "$(stempel "$1")" != "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
starten() { # document name -> pid in $pid, window in $wid
  cp "$source_dir/examples/demo.kzq" "$work/$1"
  "$build/quor" "$work/$1" > "$work/$1.log" 2>&1 &
  pid=$!
  wid=$(warte_auf "^$1$")
  [ -n "$wid" ] || { echo "no window for $1"; kill $pid; return 1; }
  xdotool windowfocus --sync "$wid" 2>/dev/null
  sleep 1.5
}
speichern() { # document name: Ctrl+S to the current window and wait
  local s
  sleep 1.1
  s=$(stempel "$work/$1")
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key ctrl+s
  gespeichert "$work/$1" "$s" && return 0
  # With two programs open, the focus may have gone to the other one
  # before the key came: give it back and press once more.
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key ctrl+s
  gespeichert "$work/$1" "$s" || { echo "Ctrl+S did not save $1"; return 1; }
}
profile() { grep -c $'^BK 1\r$' "$work/$1"; }

rc=0
starten a.kzq || exit 1
speichern a.kzq || rc=1

# Where BK 1 is drawn: the first fill of its column in a row through its
# lower layers (the gravel's orange), found on the screen.
bk1() {
  import -window "$wid" "$work/bild.png" 2>/dev/null
  convert "$work/bild.png" -crop 400x1+100+627 +repage txt:- 2>/dev/null |
    awk 'NR>1 { split($2,c,/[(),]/); if (c[2]>180 && c[3]>120 && c[4]<110) { split($1,p,","); print p[1]+112; exit } }'
}
x=$(bk1)
[ -n "$x" ] || { echo "BK 1 not found on the screen"; kill $pid; exit 1; }

# Selection mode from the context menu: "Bearbeiten", ninth entry, and the
# explanation confirmed with Enter once its window is there. A slow build
# may not have opened the context menu yet when the keys come: then the
# menu is closed and asked for again.
auswahlmodus() {
  local d
  for _ in 1 2 3; do
    xdotool mousemove --window "$wid" 700 900 click 3; sleep 1.2
    xdotool key Down Down Right; sleep 0.8
    for _ in $(seq 1 8); do xdotool key Down; done
    xdotool key Return
    d=$(warte_auf "^Objekte selektieren$")
    [ -n "$d" ] && { xdotool key Return; sleep 1.2; return 0; }
    xdotool key Escape Escape; sleep 0.5
  done
  echo "the selection mode did not come on"
  return 1
}
# A press at x, a drag of 100 pixels to the right, the release.
ziehen() {
  xdotool mousemove --window "$wid" "$1" 627 mousedown 1; sleep 0.3
  xdotool mousemove --window "$wid" $(($1 + 50)) 627; sleep 0.3
  xdotool mousemove --window "$wid" $(($1 + 100)) 627; sleep 0.3
  xdotool mouseup 1; sleep 0.8
}
# The line of BK 1's position: x before its identifier.
lage() { grep -a '{3F2504E0-4F89-11D3-9A0C-0305E82C3301}' "$work/a.kzq" | head -n 1; }
lagevorher=$(lage)

# Click the log, drag it, undo: the saved log stands where it stood.
auswahlmodus || rc=1
xdotool mousemove --window "$wid" "$x" 627 click 1; sleep 0.5
ziehen "$x"
xdotool key ctrl+z; sleep 1
speichern a.kzq || rc=1
[ "$(lage)" = "$lagevorher" ] || { echo "undo did not bring BK 1 back: $(lage)"; rc=1; }
# Again without undo: the saved log has moved (saving ends the mode).
auswahlmodus || rc=1
xdotool mousemove --window "$wid" "$x" 627 click 1; sleep 0.5
ziehen "$x"
speichern a.kzq || rc=1
[ "$(lage)" != "$lagevorher" ] || { echo "the drag did not move BK 1"; rc=1; }

# Copy the log where it stands now: found on the screen again, as the
# drag may have moved it by less than the full 100 pixels when the program
# was too slow to see every move of the pointer (the sanitizer build).
auswahlmodus || rc=1
x=$(bk1)
[ -n "$x" ] || { echo "BK 1 not found on the screen after the drag"; kill $pid; exit 1; }
xdotool mousemove --window "$wid" "$x" 627 click 1; sleep 1
# A loaded machine (the sanitizer build) may take a while: copy again until
# the block is there, for up to ten seconds.
# Halfway the log is chosen again, in case the busy program missed the
# first click or the mode.
for i in $(seq 1 10); do
  xdotool key ctrl+c; sleep 1
  xclip -o -selection clipboard -t $mime > "$work/block.bin" 2>/dev/null
  head -c 20 "$work/block.bin" | grep -q "^Klemmbrett RKS V 4" && break
  if [ "$i" = 5 ]; then
    auswahlmodus
    x=$(bk1)
    [ -n "$x" ] && { xdotool mousemove --window "$wid" "$x" 627 click 1; sleep 1; }
  fi
done
head -c 20 "$work/block.bin" | grep -q "^Klemmbrett RKS V 4" || { echo "no profile block on the clipboard"; od -c "$work/block.bin" | head -3; rc=1; }
grep -aq "^BK 1" "$work/block.bin" || { echo "the block does not hold BK 1"; rc=1; }
# Paste in a second program (the first keeps the clipboard's block).
pida=$pid
starten b.kzq || exit 1
vorher=$(profile b.kzq)
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key ctrl+v; sleep 1
speichern b.kzq || rc=1
nachher=$(profile b.kzq)
[ "$nachher" -gt "$vorher" ] || { echo "paste added no profile ($vorher -> $nachher)"; rc=1; }
kill $pida; wait $pida 2>/dev/null

# A malformed block: a profile header with a cut-off body changes nothing.
printf 'Klemmbrett RKS V 4\r\nx\r\n\0' | xclip -i -selection clipboard -t $mime
sleep 0.5
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key ctrl+v; sleep 1
speichern b.kzq || rc=1
[ "$(profile b.kzq)" = "$nachher" ] || { echo "a malformed block changed the profiles"; rc=1; }
kill $pid; wait $pid 2>/dev/null
rm -rf "$work"
exit $rc
INNER
export build source_dir
xvfb_ausfuehren "$inner"

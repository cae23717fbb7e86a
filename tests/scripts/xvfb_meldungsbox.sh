#!/usr/bin/env bash
# The program's message box as a real window under a virtual X display: with
# a new document, "Datei / Beenden" asks "Wollen Sie wirklich abbrechen ?";
# Escape answers "nein" (the program keeps running), Enter the default "ja"
# (the program ends).
# Arguments: build folder, source folder. Exit 77 = skipped (no Xvfb here).
set -u
build="$1"
. "$(dirname "$0")/xvfb_programm.bash"
xvfb_vorbereiten "$build" xdotool

inner=$(mktemp)
cat > "$inner" <<'INNER'
set -u
warte_auf() { # window name -> id, empty after 10 s
  for _ in $(seq 1 100); do
    w=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.1
  done
}
frage() { # asks to end; prints the question window's id
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key alt+d; sleep 0.4; xdotool key b
  warte_auf "^Bestätigen$"
}
check() {
  "$build/quor" &
  pid=$!
  wid=$(warte_auf "^VRD-LAMINORViewer$")
  [ -n "$wid" ] || { echo "no window appeared"; kill $pid; return 1; }
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key alt+d; sleep 0.4; xdotool key n; sleep 0.4
  box=$(frage)
  [ -n "$box" ] || { echo "the question did not appear"; kill $pid; return 1; }
  xdotool windowfocus --sync "$box" 2>/dev/null
  xdotool key Escape
  sleep 1
  kill -0 $pid 2>/dev/null || { echo "Escape ended the program"; return 1; }
  box=$(frage)
  [ -n "$box" ] || { echo "the question did not appear again"; kill $pid; return 1; }
  xdotool windowfocus --sync "$box" 2>/dev/null
  xdotool key Return
  for _ in $(seq 1 50); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 $pid 2>/dev/null; then echo "Enter did not end the program"; kill $pid; return 1; fi
  wait $pid
}
check
INNER
export build
xvfb_ausfuehren "$inner"

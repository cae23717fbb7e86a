#!/usr/bin/env bash
# The real program under a virtual X display: the frame window appears,
# maximised, with the empty state's title; it ends when closed.
# Arguments: build folder, source folder. Exit 77 = skipped (no Xvfb here).
set -u
build="$1"
. "$(dirname "$0")/xvfb_programm.bash"
xvfb_vorbereiten "$build" xdotool xprop

inner=$(mktemp)
cat > "$inner" <<'INNER'
set -u
check() {
  "$build/quor" &
  pid=$!
  wid=""
  for _ in $(seq 1 100); do
    wid=$(xdotool search --name "^VRD-LAMINORViewer$" 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  if [ -z "$wid" ]; then echo "no window appeared"; kill $pid; return 1; fi
  state=$(xprop -id "$wid" _NET_WM_STATE)
  echo "$state"
  case "$state" in
    *_NET_WM_STATE_MAXIMIZED_VERT*_NET_WM_STATE_MAXIMIZED_HORZ*|*_NET_WM_STATE_MAXIMIZED_HORZ*_NET_WM_STATE_MAXIMIZED_VERT*) ;;
    *) echo "window is not maximised"; kill $pid; return 1 ;;
  esac
  # "Datei / Beenden" in the empty state ends the program without a question.
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key alt+d
  sleep 0.5
  xdotool key b
  for _ in $(seq 1 50); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 $pid 2>/dev/null; then echo "program did not end after close"; kill $pid; return 1; fi
  wait $pid
  code=$?
  echo "exit code $code"
  return $code
}
check
INNER
export build
xvfb_ausfuehren "$inner"

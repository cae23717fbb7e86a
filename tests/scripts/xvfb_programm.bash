# Shared by the shell tests that drive the real program under a virtual X
# display (sourced, not run: it does not end in .sh). The outer script
# sources it for xvfb_vorbereiten (or xvfb_werkzeuge) and xvfb_ausfuehren;
# the inner script (run on the display) may source it again for
# xvfb_arbeitsordner, warte_auf, weg, stempel, knopfhelligkeit and minicad,
# and for the steps starten, speichern, ende_abwarten, gleich and
# laden_speichern.
#
# xvfb_werkzeuge TOOL...: exits 77 (skipped) unless xvfb-run and every TOOL
# are installed.
xvfb_werkzeuge() {
  local tool
  for tool in xvfb-run "$@"; do
    command -v "$tool" >/dev/null || exit 77
  done
}

# xvfb_vorbereiten BUILD TOOL...: as xvfb_werkzeuge TOOL..., and exits 1 when
# BUILD holds no program.
xvfb_vorbereiten() {
  xvfb_werkzeuge "${@:2}"
  [ -x "$1/quor" ] || { echo "no program at $1/quor"; exit 1; }
}

# xvfb_ausfuehren SCRIPT: runs SCRIPT with bash under Xvfb (1280x1024) and a
# fresh per-user configuration, then removes SCRIPT and the configuration;
# returns the script's exit code. Translation is switched off in that
# configuration, as a user of any system language may have it: the menus
# keep their German texts and mnemonics.
xvfb_ausfuehren() {
  local inner="$1" rc
  export QT_QPA_PLATFORM=xcb
  export XDG_CONFIG_HOME="$(mktemp -d)"
  mkdir -p "$XDG_CONFIG_HOME/quor/VRD-Software"
  printf '[General]\nschalter_dialog_uebersetzen=i:0\nschalter_graphik_uebersetzen=i:0\n' \
    > "$XDG_CONFIG_HOME/quor/VRD-Software/VRD-LAMINORViewer.ini"
  # -noreset: the server keeps running while no client is connected, so a
  # program started right after the previous one exited never meets a
  # server in the middle of its reset.
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$inner"
  rc=$?
  rm -f "$inner"
  rm -rf "$XDG_CONFIG_HOME"
  return $rc
}

# xvfb_arbeitsordner: a fresh working folder in $work, with the program's
# temporary folder (TMPDIR) inside it, so that the caller's rm -rf "$work"
# also takes what the program left there.
xvfb_arbeitsordner() {
  work=$(mktemp -d)
  export TMPDIR="$work/tmp"
  mkdir -p "$TMPDIR"
}

# warte_auf NAME: the id of the first visible window whose name matches the
# pattern NAME; empty after 10 s.
warte_auf() {
  local w
  for _ in $(seq 1 100); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.1
  done
}

# blattformat_oeffnen: opens the sheet-format dialog of the document in
# window $wid ("Eingabe / Blattformat" of the context menu: the third
# submenu, its last item) and sets $dlg to it; fails when it did not open.
# The context menu's "Eingabe" group, counted from its end (its last entries
# grow as object kinds attach their commands): a dialog that is not the sheet
# format is closed with Escape and the next entry up is tried.
blattformat_oeffnen() {
  for hoch in 1 2 3 4 5 6; do
    xdotool mousemove --window "$wid" 600 500 click 3; sleep 0.8
    xdotool key Down Down Down Right; sleep 0.6
    for _ in $(seq 1 $hoch); do xdotool key Up; done
    xdotool key Return; sleep 0.8
    dlg=$(xdotool search --onlyvisible --name "^Blattformat$" 2>/dev/null | head -n 1)
    [ -n "$dlg" ] && break
    xdotool key Escape; sleep 0.5
  done
  [ -n "$dlg" ] || return 1
  xdotool windowfocus --sync "$dlg" 2>/dev/null
  sleep 0.3
}
# a0_waehlen: an unsaved change of the document in window $wid: the sheet
# format A0, chosen in its dialog.
a0_waehlen() {
  blattformat_oeffnen || { echo "the sheet-format dialog did not open"; return 1; }
  # The A0 choice (its label, 188/83 pixels into the dialog), then OK.
  xdotool mousemove --window "$dlg" 188 83 click 1; sleep 0.3
  xdotool key Return; sleep 0.8
}

# stempel FILE: inode, modification time and size; a file replaced by a save
# gets another stamp.
stempel() { stat -c '%i %Y %s' "$1"; }

# weg NAME: true once no visible window's name matches the pattern NAME
# (false after 10 s).
weg() {
  for _ in $(seq 1 100); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}

# knopfhelligkeit PNG COLUMN ROW: mean brightness (0..1) of the 26 x 26
# button at COLUMN, ROW of a tool window's picture.
knopfhelligkeit() {
  convert "$1" -crop "26x26+$(($2 * 26))+$(($3 * 26))" +repage -colorspace Gray -format '%[fx:mean]' info:
}

# minicad an|aus: "Mini-CAD", the fifth entry of the context menu's fourth
# group "Ansicht", on the main window $wid, until the free drawing's tool
# window "CAD" is shown (an; its id then in $cad) or hidden (aus). A slow
# build may not have opened the menu when the keys come: then it is closed
# and asked for again (three times at most).
minicad() {
  for _ in 1 2 3; do
    xdotool mousemove --window "$wid" 600 300 click 3; sleep 1
    xdotool key Down Down Down Down Right; sleep 0.6
    xdotool key Down Down Down Down Return
    if [ "$1" = an ]; then
      cad=$(warte_auf "^CAD$")
      [ -n "$cad" ] && return 0
    else
      weg "^CAD$" && return 0
    fi
    xdotool key Escape Escape; sleep 0.5
  done
  return 1
}

# The steps of the tests of unsaved work and the end of the program. They
# use $build and set $pid (and $wid) of the program they start.
# starten FILE: the program on FILE; $wid its window.
starten() {
  "$build/quor" "$1" &
  pid=$!
  wid=$(warte_auf "^$(basename "$1")\$")
  [ -n "$wid" ] || { echo "no window for $1 appeared"; kill -KILL $pid; return 1; }
  xdotool windowfocus --sync "$wid" 2>/dev/null
  sleep 1
}
# speichern FILE: Ctrl+S, waiting up to 30 s for FILE to be replaced. A
# program still busy with its first paint (slow under the sanitizers) may
# not have taken the focus yet: the key is sent again every 5 s (saving the
# same document twice writes the same file).
speichern() {
  local s
  sleep 1.1
  s=$(stempel "$1")
  for _ in 1 2 3 4 5 6; do
    xdotool windowfocus --sync "$wid" 2>/dev/null
    xdotool key ctrl+s
    for _ in $(seq 1 50); do
      [ "$(stempel "$1")" != "$s" ] && return 0
      sleep 0.1
    done
  done
  echo "Ctrl+S did not save $1"
  return 1
}
# ende_abwarten CODE: waits up to 10 s for the program to end with CODE.
ende_abwarten() {
  local rc
  for _ in $(seq 1 100); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 $pid 2>/dev/null; then echo "the program did not end"; kill -KILL $pid; return 1; fi
  wait $pid
  rc=$?
  [ "$rc" = "$1" ] || { echo "the program ended with $rc, not $1"; return 1; }
}
# gleich A B: the two documents have the same lines, numbers equal to 12
# significant digits (a value the sheet's paint lays out may move in its
# last digit from one load to the next).
gleich() {
  paste -d '\n' "$1" "$2" | tr -d '\r' | awk '
    NR % 2 == 1 { a = $0; next }
    a != $0 {
      n = split(a, x, /[ \t]+/); m = split($0, y, /[ \t]+/)
      if (n != m) { print "line " NR / 2 ": " a " / " $0; bad = 1; next }
      for (i = 1; i <= n; i++)
        if (x[i] != y[i] && (x[i] !~ /E/ || (x[i] - y[i]) ^ 2 > 1e-24 * (x[i] ^ 2 + 1))) {
          print "line " NR / 2 ": " a " / " $0; bad = 1; next
        }
    }
    END { exit bad }'
}
# laden_speichern FILE [NOTE]: the program loads FILE and saves it again;
# with NOTE the start first names the kept file in a box "Hinweis".
laden_speichern() {
  "$build/quor" "$1" &
  pid=$!
  if [ $# -gt 1 ]; then
    box=$(warte_auf "^Hinweis$")
    [ -n "$box" ] || { echo "the start did not name the kept file"; kill -KILL $pid; return 1; }
    # The main window may be mapped after the box and take the focus
    # (there is no window manager to keep it on the modal box): Return is
    # sent to the box again until it has gone.
    for _ in $(seq 1 20); do
      xdotool search --onlyvisible --name "^Hinweis$" >/dev/null 2>&1 || break
      xdotool windowfocus --sync "$box" 2>/dev/null
      xdotool key Return
      sleep 0.5
    done
    if xdotool search --onlyvisible --name "^Hinweis$" >/dev/null 2>&1; then
      echo "the box naming the kept file did not close"; kill -KILL $pid; return 1
    fi
  fi
  wid=$(warte_auf "^$(basename "$1")\$")
  [ -n "$wid" ] || { echo "$1 did not load"; kill -KILL $pid; return 1; }
  sleep 1
  speichern "$1" || { kill -KILL $pid; return 1; }
  kill -TERM $pid
  ende_abwarten 143
}


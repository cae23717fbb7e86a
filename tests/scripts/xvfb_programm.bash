# Shared by the shell tests that drive the real program under a virtual X
# display (sourced, not run: it does not end in .sh).
#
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

#!/usr/bin/env bash
# An installed copy of the program: `cmake --install` puts the program, its
# data and its picture module under a prefix, and the installed program,
# started with the build folder and the sources out of its reach, shows a
# PDF page and a WMF picture placed on its sheet (a red page; a red and blue
# metafile). It loads the module installed with it, not the build folder's.
# With the installed module out of reach too, the same sheet shows no page:
# the check of the pictures tells a loaded module from a missing one.
#
# The build folder and the sources are put out of reach of the installed
# program's process alone: it runs in a mount namespace of its own
# (`unshare`) in which empty folders cover them; the tests running beside it
# see them as before. Where no such namespace can be made, the program runs
# with everything in reach and the check that the module it maps is the
# installed one stands in for it.
# Arguments: build folder, source folder. Exit 77 = skipped (no Xvfb here).
set -u
build="$1"
source_dir="$2"
. "$(dirname "$0")/xvfb_programm.bash"
xvfb_vorbereiten "$build" xdotool import convert

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
if ! cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1; then
  cat "$prefix/install.log"
  echo "cmake --install failed"
  exit 1
fi
modul=libquor_bildformate.so
for f in bin/quor "lib/quor/$modul" share/quor/STANDARD.STZ share/quor/Units.vrd; do
  [ -e "$prefix/$f" ] || { echo "the installed tree lacks $f"; exit 1; }
done
case "$prefix" in
  "$build"/* | "$source_dir"/*) echo "the prefix $prefix lies inside the build or source folder"; exit 1 ;;
esac

# Whether a mount namespace of our own can be made (as root, or through a
# user namespace).
namensraum=nein
if unshare -rm sh -c "mount -t tmpfs quor-weg '$build'" 2>/dev/null; then
  namensraum=ja
else
  echo "no mount namespace here: the build folder stays in reach"
fi

inner=$(mktemp)
cat > "$inner" <<'INNER'
set -u
source "$source_dir/tests/scripts/xvfb_programm.bash"
xvfb_arbeitsordner
bilder="$source_dir/tests/data/graphics/bilder"
cp "$bilder/eine_seite.pdf" "$bilder/rot_blau.wmf" "$source_dir/tests/data/install/"*.kzq "$work/"
fehler=0

# starten DOCUMENT [FOLDER]: the installed program on DOCUMENT, in a
# namespace where the build folder, the sources and FOLDER are covered by
# empty folders; $pid and $wid.
starten() {
  if [ "$namensraum" = ja ]; then
    VERDECKT="$build:$source_dir${2:+:$2}" unshare -rm sh -c '
      IFS=:
      for d in $VERDECKT; do mount -t tmpfs quor-weg "$d" || exit 99; done
      exec "$0" "$1"' "$prefix/bin/quor" "$1" &
  else
    "$prefix/bin/quor" "$1" &
  fi
  pid=$!
  wid=$(warte_auf "^$(basename "$1")\$")
  [ -n "$wid" ] || { echo "no window for $1 appeared"; kill -KILL $pid 2>/dev/null; wait $pid; return 1; }
}
beenden() {
  kill $pid 2>/dev/null
  for _ in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -KILL $pid 2>/dev/null
  wait $pid 2>/dev/null
}
# anteil COLOUR: the share (0..1) of the window's pixels near COLOUR.
anteil() {
  import -window "$wid" "$work/bild.png" 2>/dev/null || { echo 0; return; }
  convert "$work/bild.png" -fuzz 20% -fill black +opaque "$1" -fill white -opaque "$1" \
    -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null || echo 0
}
# zeigt COLOUR: true once at least 2 % of the window shows COLOUR (15 s at most).
zeigt() {
  local a
  for _ in $(seq 1 30); do
    a=$(anteil "$1")
    awk -v a="$a" 'BEGIN { exit !(a >= 0.02) }' && return 0
    sleep 0.5
  done
  echo "share of $1: $a"
  return 1
}
# modul_aus_praefix: the program maps the module installed with it, and no
# other copy of it.
modul_aus_praefix() {
  local maps
  maps=$(cat /proc/$pid/maps 2>/dev/null)
  grep -q "$prefix/lib/quor/libquor_bildformate.so" <<<"$maps" || { echo "the installed module is not mapped"; return 1; }
  if grep "libquor_bildformate.so" <<<"$maps" | grep -vq "$prefix/lib/quor/"; then
    echo "another copy of the module is mapped:"; grep "libquor_bildformate.so" <<<"$maps" | head -n 1
    return 1
  fi
}

for fall in "pdfbild.kzq red" "wmfbild.kzq blue"; do
  set -- $fall
  starten "$work/$1" || { fehler=1; continue; }
  zeigt "$2" || { echo "$1: the installed program did not show its picture"; fehler=1; }
  modul_aus_praefix || fehler=1
  beenden
done

# The control: with the installed module covered too, the page stays away.
if [ "$namensraum" = ja ]; then
  if starten "$work/pdfbild.kzq" "$prefix/lib/quor"; then
    sleep 4
    a=$(anteil red)
    awk -v a="$a" 'BEGIN { exit !(a < 0.005) }' || { echo "without any module the page showed (share $a)"; fehler=1; }
    beenden
  else
    fehler=1
  fi
fi
rm -rf "$work"
exit $fehler
INNER
export build source_dir prefix namensraum
xvfb_ausfuehren "$inner"

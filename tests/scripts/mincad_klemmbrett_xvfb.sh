#!/usr/bin/env bash
# Drawing objects go from one running program to another through the real X
# clipboard: the first program copies a line and a text with the drawing
# editor's copy button, the second pastes them with its paste button and
# finds both with their coordinates. xclip sees the block's first line.
# Arguments: build folder, source folder. Exit 77 = skipped (no Xvfb or xclip).
set -u
build="$1"
. "$(dirname "$0")/xvfb_programm.bash"
xvfb_werkzeuge xclip
prog="$build/tests/test_cad"
[ -x "$prog" ] || { echo "no test program at $prog"; exit 1; }

work=$(mktemp -d)
inner="$work/inner.sh"
cat > "$inner" <<'INNER'
set -u
export QUOR_MINCAD_ORDNER="$work"
filter="--gtest_filter=Zwischenablage.ZweiProgramme"
QUOR_MINCAD_ROLLE=kopieren "$prog" "$filter" -platform xcb > "$work/kopierer.log" 2>&1 &
kopierer=$!
for _ in $(seq 1 400); do
  [ -e "$work/bereit" ] && break
  sleep 0.05
done
if [ ! -e "$work/bereit" ]; then echo "the first program did not copy"; cat "$work/kopierer.log"; kill $kopierer; exit 1; fi

rc=0
kopf=$(xclip -o -selection clipboard -t application/x-vrd-quor-block | head -n 1 | tr -d '\r')
[ "$kopf" = "MC-Klemmbrett 07" ] || { echo "unexpected first line on the clipboard: $kopf"; rc=1; }

QUOR_MINCAD_ROLLE=einfuegen "$prog" "$filter" -platform xcb > "$work/einfueger.log" 2>&1 ||
  { echo "the second program did not paste"; cat "$work/einfueger.log"; rc=1; }
grep -q "1 test.*PASSED\|\[  PASSED  \] 1 test" "$work/einfueger.log" || { echo "the paste test did not run"; cat "$work/einfueger.log"; rc=1; }
touch "$work/fertig"
wait $kopierer || { echo "the first program failed"; cat "$work/kopierer.log"; rc=1; }
exit $rc
INNER
export work prog
export XDG_CONFIG_HOME="$work/config"
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$inner"
rc=$?
rm -rf "$work"
exit $rc

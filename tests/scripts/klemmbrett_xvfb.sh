#!/usr/bin/env bash
# A value block goes from one program instance to another through the real X
# clipboard, and another program (xclip) sees the private block's bytes:
# Windows-1252, CR LF after every line, a closing zero byte.
# Arguments: build folder, source folder. Exit 77 = skipped (no Xvfb or xclip).
set -u
build="$1"
. "$(dirname "$0")/xvfb_programm.bash"
xvfb_werkzeuge xclip
prog="$build/tests/test_base"
[ -x "$prog" ] || { echo "no test program at $prog"; exit 1; }

work=$(mktemp -d)
inner="$work/inner.sh"
cat > "$inner" <<'INNER'
set -u
export QUOR_KLEMMBRETT_ORDNER="$work"
filter="--gtest_filter=KlemmbrettZweiProgramme.Rolle"
QUOR_KLEMMBRETT_ROLLE=schreiben "$prog" "$filter" -platform xcb > "$work/schreiber.log" 2>&1 &
writer=$!
for _ in $(seq 1 200); do
  [ -e "$work/bereit" ] && break
  sleep 0.05
done
if [ ! -e "$work/bereit" ]; then echo "the writer did not put its block"; cat "$work/schreiber.log"; kill $writer; exit 1; fi

rc=0
targets=$(xclip -o -selection clipboard -t TARGETS)
echo "$targets" | grep -qx 'application/x-vrd-quor-block' || { echo "no private block offered: $targets"; rc=1; }
xclip -o -selection clipboard -t application/x-vrd-quor-block > "$work/block.bin"
printf 'BOHRPROFIL\r\nStra\xdfe\r\n6\t1055\t1088\t1080\t1074\t1077\t1090\t\r\n-42\r\n2.500000000\r\n\0' > "$work/erwartet.bin"
cmp "$work/block.bin" "$work/erwartet.bin" || { echo "block bytes differ"; od -c "$work/block.bin" | head; rc=1; }

QUOR_KLEMMBRETT_ROLLE=lesen "$prog" "$filter" -platform xcb > "$work/leser.log" 2>&1 || { echo "the reader failed"; cat "$work/leser.log"; rc=1; }
touch "$work/fertig"
wait $writer || { echo "the writer failed"; cat "$work/schreiber.log"; rc=1; }
exit $rc
INNER
export work prog
export XDG_CONFIG_HOME="$work/config"
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$inner"
rc=$?
rm -rf "$work"
exit $rc

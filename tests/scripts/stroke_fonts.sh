#!/usr/bin/env bash
# The stroke fonts shipped in data/ are exactly what the generator writes from
# the Hershey glyphs and data/boden.glyphs. When this fails, run
#   /usr/bin/python3 tools/make_stroke_fonts.py data
# and commit the regenerated fonts together with the change that caused it.
set -euo pipefail
build="$1"
src="$2"
if [ ! -f /usr/share/hershey-fonts/futural.jhf ]; then
  echo "hershey-fonts-data is not installed"
  exit 77
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
/usr/bin/python3 "$src/tools/make_stroke_fonts.py" "$out"
status=0
for f in STANDARD.STZ Boden.stz; do
  if ! cmp "$out/$f" "$src/data/$f"; then
    echo "data/$f is not what tools/make_stroke_fonts.py writes"
    status=1
  fi
  if [ -f "$build/fonts/$f" ] && ! cmp "$out/$f" "$build/fonts/$f"; then
    echo "the build's fonts/$f differs from a fresh run of the generator"
    status=1
  fi
done
exit $status

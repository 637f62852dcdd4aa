#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the manual Ambo.pdf: screenshots and wall-shape figures of the example designs, the markup source
# turned into code page 932 without its comment lines, and lumo's PDF of the result with the manual's own settings.
# Usage: build_manual.sh SOURCE AMBO_CLI AMBO_SCREENSHOTS LUMO EXAMPLES_DIR WORK_DIR OUT_PDF
set -euo pipefail
source=$1 cli=$2 screenshots=$3 lumo=$4 examples=$5 work=$6 out=$7

# Leaks at exit are the tests' business, not the build's (the sanitizer presets run these tools too).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export QT_QPA_PLATFORM=offscreen
rm -rf "$work"
mkdir -p "$work"
# The dialogs and result pages of an example, named with the wall type in front (L_shape_dialog.png).
shots() {
  local design=$1 type=$2
  "$cli" calc "$design" --json >"$work/$type.results.json" 2>/dev/null
  "$screenshots" "$design" "$work/$type.results.json" "$work/$type" >/dev/null 2>&1
  for f in "$work/$type"/*.png; do cp "$f" "$work/${type}_$(basename "$f")"; done
}
shots "$examples/example_ltype.json" L
shots "$examples/example_utype.json" U
"$cli" report "$examples/example_ltype.amb" --out "$work/ltype" >/dev/null
"$cli" report "$examples/example_utype.json" --out "$work/utype" >/dev/null
cp "$work/ltype/Kutai_L.dxf" "$work/utype/Kutai_U.dxf" "$work/"
# The manual's first page is its own title page, so lumo's report cover is left out; the running header and the
# PDF's title name the manual after the markup file's name.
sed 's/^CoverPage=.*/CoverPage=0/' "$(dirname "$lumo")/lumo.ini" >"$work/lumo.ini"
markup="$work/Ambo ユーザーマニュアル.OUT"
grep -v '^#' "$source" | iconv -f UTF-8 -t CP932 >"$markup"
"$lumo" --pdf "$out.part" "$markup"
mv "$out.part" "$out"

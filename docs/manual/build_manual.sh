#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the manual Ambo.pdf: the wall-shape figures from the example designs' reports, the markup source
# turned into code page 932 without its comment lines, and lumo's PDF of the result.
# Usage: build_manual.sh SOURCE AMBO_CLI LUMO EXAMPLES_DIR WORK_DIR OUT_PDF
set -euo pipefail
source=$1 cli=$2 lumo=$3 examples=$4 work=$5 out=$6

# Leaks at exit are the tests' business, not the build's (the sanitizer presets run these tools too).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
rm -rf "$work"
mkdir -p "$work"
"$cli" report "$examples/example_ltype.amb" --out "$work/ltype" >/dev/null
"$cli" report "$examples/example_utype.json" --out "$work/utype" >/dev/null
cp "$work/ltype/Kutai_L.dxf" "$work/utype/Kutai_U.dxf" "$work/"
grep -v '^#' "$source" | iconv -f UTF-8 -t CP932 >"$work/Ambo.OUT"
"$lumo" --pdf "$out.part" "$work/Ambo.OUT"
mv "$out.part" "$out"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders a report's pages to PNG for review: render_report.sh REPORT OUTDIR [FIRST [LAST]] [DPI].
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 REPORT OUTDIR [FIRST [LAST]] [DPI]" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")/.." && pwd)"
lumo="${LUMO:-$here/build/bin/lumo}"
report="$1"
out="$2"
first="${3:-1}"
last="${4:-$first}"
dpi="${5:-80}"
if [ $# -lt 3 ]; then last=9999; fi
mkdir -p "$out"
pdf="$out/$(basename "${report%.*}").pdf"
QT_QPA_PLATFORM=offscreen "$lumo" --pdf "$pdf" "$report"
pdftoppm -r "$dpi" -f "$first" -l "$last" -png "$pdf" "$out/page"
ls "$out"/page*.png

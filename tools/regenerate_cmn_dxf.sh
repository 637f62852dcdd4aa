#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Regenerates the fixed figures of resources/program/CmnDxf from their generator; review the diff (and the PNGs
# from tools/render_figures.py) before committing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$root/build" --target ambo_dxf_samples
mkdir -p "$root/resources/program/CmnDxf"
"$root/build/tests/ambo_dxf_samples" --cmn-dxf "$root/resources/program/CmnDxf"
/usr/bin/python3 "$root/tools/render_figures.py" "$root/resources/program/CmnDxf" --out "$root/build/cmn_dxf_png"

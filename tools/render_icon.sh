#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the program icon's PNG sizes from its SVG (resources/icons/); run after editing ambo.svg and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")/../resources/icons"
for size in 48 256; do
  rsvg-convert -w "$size" -h "$size" ambo.svg -o "ambo-$size.png"
done
echo "rendered resources/icons/ambo-48.png and ambo-256.png"

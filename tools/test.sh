#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is needed, checks the code style, builds everything and runs the whole test suite under the C
# locale, our users' locale and one that writes "," as the decimal point; then replays every fuzz target's corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/check_format.sh
cmake --preset ci
cmake --build --preset ci
for locale in C.UTF-8 ja_JP.UTF-8 de_DE.UTF-8; do
  echo "== tests under LC_ALL=$locale"
  LC_ALL=$locale ctest --preset ci -j"$(nproc)"
done
# The fuzz targets (clang, their own build tree) over their corpora: no new inputs, a few seconds.
cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz -j"$(nproc)"

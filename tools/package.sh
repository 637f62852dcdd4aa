#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program and its Debian package build/ambo_*.deb (install it with `apt-get install ./build/ambo_*.deb`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset default
cmake --build --preset default
(cd build && cpack -G DEB)
ls -l build/ambo_*.deb

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is needed, builds everything and starts the program on the bundled example design.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset default
cmake --build --preset default
if [ -x build/bin/ambo ]; then
  example=build/bin/examples/example_ltype.amb
  [ -f "$example" ] || example=build/bin/examples/example_ltype.json
  exec build/bin/ambo "$example" "$@"
fi
exec build/bin/ambo-cli calc build/bin/examples/example_ltype.json "$@"

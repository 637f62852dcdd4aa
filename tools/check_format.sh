#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails, naming the files, when a C++ file under src/, tests/ or bench/ differs from what .clang-format makes of it.
# With --fix, formats those files in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -d '' files < <(find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ "${1:-}" = "--fix" ]; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi
# One process for all files; its warnings start with the file name.
if ! report=$(clang-format --dry-run -Werror --style=file "${files[@]}" 2>&1); then
  echo "Not formatted as .clang-format says (run tools/check_format.sh --fix):" >&2
  grep -o '^[^: ]*\.\(cpp\|h\):' <<<"$report" | sort -u | sed 's/:$//; s/^/  /' >&2
  exit 1
fi
echo "clang-format: ${#files[@]} files formatted"

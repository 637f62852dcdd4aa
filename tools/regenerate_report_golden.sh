#!/bin/bash
# SPDX-License-Identifier: MIT
# Writes the reports of the golden report tests into a folder and shows how they differ from the golden
# copies in tests/data/report (UTF-8, without CR). Review the diff; copy a file over only when it is right.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/report-golden}
mkdir -p "$out"
AMBO_REPORT_OUT="$out" "$root/build/tests/test_core_report" --gtest_filter='Reference/ReportGolden.*' >/dev/null || true
for f in "$out"/*.out; do
  name=$(basename "$f")
  echo "== $name"
  diff <(iconv -f CP932 -t UTF-8 "$root/tests/data/report/$name" | tr -d '\r') \
       <(iconv -f CP932 -t UTF-8 "$f" | tr -d '\r') || true
done
echo "new reports in $out; to accept one: cp $out/NAME.out $root/tests/data/report/"

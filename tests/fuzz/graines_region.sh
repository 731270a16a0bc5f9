#!/usr/bin/env bash
# Writes seeds for region_fuzz into directory $2 from the region cases of the
# conformance file $1 (first 64 lines): each response's shape with X
# truncated, Y scaled by 100, and its degree scaled by 100 as the clip height.
set -euo pipefail
cases="$1"
out="$2"
mkdir -p "$out"
n=0
head -n 64 "$cases" | LC_ALL=C awk '
  function octet(v) { return sprintf("\\%03o", v) }
  function nombre(v) {
    if (v >= -50 && v <= 149) return octet(v + 50)
    if (v < 0) v += 4294967296
    return octet(200) octet(int(v / 16777216) % 256) octet(int(v / 65536) % 256) octet(int(v / 256) % 256) octet(v % 256)
  }
  function tronque(v) { return v < 0 ? -int(-v) : int(v) }
  {
    gsub(/\|/, " ")
    s = ""; i = 1
    while (i <= NF) {
      k = $i; s = s octet(k - 1)
      for (j = 0; j < k; j++) s = s nombre(tronque($(i + 1 + 2 * j))) nombre(tronque($(i + 2 + 2 * j) * 100))
      s = s nombre(tronque($(i + 1 + 2 * k) * 100))
      i += 2 + 2 * k
    }
    print s
  }' | while IFS= read -r ligne; do
  n=$((n + 1))
  printf '%b' "$ligne" >"$out/conformance-$n"
done

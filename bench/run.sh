#!/usr/bin/env bash
# Builds the query benchmark, writes the scale controller and runs every case
# five times; the table of ratios of the medians comes last.
# Usage: bash bench/run.sh [BUILD_DIR] [benchmark flags]   (default BUILD_DIR: build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-bench}"
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" --target nebbix_requetes_bench -j2 >/dev/null
python3 bench/echelle.py "$dir/bench/controleurs"
"$dir/bench/nebbix_requetes_bench" "$dir/bench/controleurs" \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"

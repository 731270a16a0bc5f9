#!/usr/bin/env bash
# Sets everything up, builds everything and runs every test: the CTest suite,
# then each extra check in scripts/checks/ (given the build directory).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$(nproc)"

passed=0
failed=0
for check in scripts/checks/*.sh; do
  [ -e "$check" ] || continue
  echo "== check: $check"
  if bash "$check" "$PWD/build"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $check"; fi
done
if [ $((passed + failed)) -gt 0 ]; then echo "checks: $passed passed, $failed failed"; fi
[ "$failed" -eq 0 ]

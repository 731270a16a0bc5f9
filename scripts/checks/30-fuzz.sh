#!/usr/bin/env bash
# Each fuzz target for 30 seconds under AddressSanitizer and
# UndefinedBehaviorSanitizer. The build directory goes beside the main one ($1).
set -euo pipefail
cd "$(dirname "$0")/../.."
base="${1:-$PWD/build}"
debut=$SECONDS
bash scripts/fuzz.sh "${NEBBIX_FUZZ_SECONDS:-30}" "$base-fuzz"
echo "fuzz: $((SECONDS - debut)) s"

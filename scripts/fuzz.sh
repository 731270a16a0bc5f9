#!/usr/bin/env bash
# Builds the fuzz targets with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (clang), then runs each for the given time.
#   bash scripts/fuzz.sh [seconds per target, default 30] [build dir] [target...]
# Corpora grow in <build dir>/corpus/<target>; a crash leaves its input in
# <build dir>/crashes and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
secondes="${1:-30}"
dir="${2:-build-fuzz}"
shift $(( $# < 2 ? $# : 2 ))
cibles=("$@")
[ "${#cibles[@]}" -gt 0 ] || cibles=(profil_fuzz texte_fuzz requete_fuzz region_fuzz)

san="-fsanitize=address,undefined -fno-sanitize-recover=all"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $san -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$san" \
  -DNEBBIX_FUZZ_LIBFUZZER=ON -DNEBBIX_BUILD_VIRELO=OFF -DNEBBIX_BUILD_TOOLS=OFF \
  -DNEBBIX_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" --target "${cibles[@]}" -j2

graines() {  # the seed directories of a target
  case "$1" in
    profil_fuzz | requete_fuzz) echo examples tests/data ;;
    texte_fuzz) echo tests/fuzz/graines/texte ;;
    region_fuzz)
      bash tests/fuzz/graines_region.sh tests/data/regions.txt "$dir/graines-region"
      echo "$dir/graines-region" ;;
  esac
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
mkdir -p "$dir/crashes"
echeces=0
for cible in "${cibles[@]}"; do
  mkdir -p "$dir/corpus/$cible"
  journal="$dir/$cible.log"
  # -timeout: an input that takes more than 10 s counts as a hang.
  if "$dir/tests/fuzz/$cible" -max_total_time="$secondes" -timeout=10 -rss_limit_mb=2048 \
       -max_len=4096 -print_final_stats=1 -artifact_prefix="$dir/crashes/$cible-" \
       "$dir/corpus/$cible" $(graines "$cible") >"$journal" 2>&1; then
    echo "$cible: $(grep -m1 'stat::number_of_executed_units' "$journal" | awk '{print $2}') runs in ${secondes}s, no crash"
  else
    echo "$cible: FAILED (see $journal)"
    tail -n 40 "$journal"
    echeces=$((echeces + 1))
  fi
done
[ "$echeces" -eq 0 ]

#!/usr/bin/env bash
# The library and its non-GUI tests under AddressSanitizer (with leak
# detection) and UndefinedBehaviorSanitizer, then the concurrency test under
# ThreadSanitizer. Build directories go beside the main one ($1).
set -euo pipefail
cd "$(dirname "$0")/../.."
base="${1:-$PWD/build}"
commun=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
        -DNEBBIX_BUILD_VIRELO=OFF -DNEBBIX_BUILD_TOOLS=OFF -DNEBBIX_BUILD_BENCH=OFF)

debut=$SECONDS
# The shared library takes the sanitizer runtimes as shared libraries, found through the run path.
runtimes="$(dirname "$(clang++ --print-file-name=libclang_rt.asan-x86_64.so)")"
asan="-fsanitize=address,undefined -fno-sanitize-recover=all"
cmake -S . -B "$base-asan" "${commun[@]}" \
  -DCMAKE_CXX_FLAGS="$asan -fno-omit-frame-pointer" -DCMAKE_C_FLAGS="$asan -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$asan -shared-libsan -Wl,-rpath,$runtimes" \
  -DCMAKE_SHARED_LINKER_FLAGS="$asan -shared-libsan -Wl,-rpath,$runtimes" >/dev/null
cmake --build "$base-asan" -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$base-asan" --output-on-failure -j"$(nproc)"
echo "asan+ubsan: $((SECONDS - debut)) s"

debut=$SECONDS
cmake -S . -B "$base-tsan" "${commun[@]}" \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$base-tsan" --target concurrence_test -j"$(nproc)"
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$base-tsan" --output-on-failure -R '^Concurrence\.'
echo "tsan: $((SECONDS - debut)) s"

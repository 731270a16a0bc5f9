#!/usr/bin/env bash
# Nebbix.dll for 32- and 64-bit Windows: both cross builds (next to the Linux
# build given as $1), the export and import tables of both DLLs, and the
# 64-bit DLL under Wine against the reference answers and the Linux build's
# descriptions of the test controllers.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
linux_build=$(cd "${1:?usage: $0 LINUX_BUILD_DIR}" && pwd)
parent=$(dirname "$linux_build")
t0=$SECONDS
step() { echo "windows-dll: $1 ($((SECONDS - t0)) s)"; }

# --- Cross builds: the library and the loading test only ---------------------
for arch in i686 x86_64; do
  dir="$parent/build-mingw-$arch"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" \
    -DNEBBIX_BUILD_TESTS=OFF -DNEBBIX_BUILD_VIRELO=OFF -DNEBBIX_BUILD_TOOLS=OFF \
    -DNEBBIX_BUILD_BENCH=OFF -DNEBBIX_BUILD_DLL_TEST=ON >/dev/null
  cmake --build "$dir" -j"$(nproc)" --target nebbix nebbix_dll_test
  step "built $dir"
done

# --- Static checks -------------------------------------------------------------
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expected_exports="1 InterrogeUnControleurFLou
2 GetResultat
3 GetIntituleAxeOutCF
4 GetIntituleAxeInCF
5 GetNbAxesInCF
6 GetIntituleCF
7 FermerCF
8 OuvrirCF
9 GetDerniereErreurCF"
# Bytes of arguments each export removes from the stack (stdcall, 32-bit).
expected_stdcall="_FermerCF@4 _GetDerniereErreurCF@4 _GetIntituleAxeInCF@12 _GetIntituleAxeOutCF@8
_GetIntituleCF@8 _GetNbAxesInCF@4 _GetResultat@16 _InterrogeUnControleurFLou@16 _OuvrirCF@4"  # in C order
system_dlls='^(kernel32|msvcrt|ntdll|advapi32|user32|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'

for arch in i686 x86_64; do
  dir="$parent/build-mingw-$arch"
  dll="$dir/Nebbix.dll"
  table=$("$arch-w64-mingw32-objdump" -p "$dll")
  # Name table lines are "[index] name"; the ordinal is index + base.
  base=$(awk '/^Export Address Table -- Ordinal Base/ {print $NF}' <<<"$table")
  exports=$(awk -v base="$base" '
      /^\[Ordinal\/Name Pointer\] Table/ {in_names = 1; next}
      in_names && NF == 0 {in_names = 0}
      in_names {gsub(/[][]/, " "); print $1 + base, $2}' <<<"$table" | sort -n)
  count=$(awk '/^\tExport Address Table/ {print $NF; exit}' <<<"$table")
  [ "$exports" = "$expected_exports" ] || fail "$arch exports:"$'\n'"$exports"
  [ "$((16#${count:-0}))" = 9 ] || fail "$arch export address table has ${count:-no} entries"
  grep -q '@' <<<"$exports" && fail "$arch decorated export names"
  while read -r imported; do
    [[ "${imported,,}" =~ $system_dlls ]] || fail "$arch Nebbix.dll imports $imported"
  done < <(awk '/DLL Name:/ {print $3}' <<<"$table")
  step "$arch: $(wc -l <<<"$exports") exports at ordinals 1-9, imports $(awk '/DLL Name:/ {printf "%s ", $3}' <<<"$table")"
done
# The 32-bit entry points are stdcall: their object symbols carry the argument bytes.
symbols=$(i686-w64-mingw32-nm -g --defined-only "$parent/build-mingw-i686/libnebbix_core.a" 2>/dev/null |
          awk '$2 == "T" && $3 ~ /@[0-9]+$/ {print $3}' | LC_ALL=C sort | xargs)
[ "$symbols" = "$(xargs <<<"$expected_stdcall")" ] || fail "i686 stdcall symbols: $symbols"

# --- The 64-bit DLL under Wine ---------------------------------------------------
# Descriptions of the test controllers by the Linux library, for comparison.
descriptions=$(mktemp)
export WINEPREFIX
WINEPREFIX=$(mktemp -d)
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64)
wineserver=$(dirname "$wine")/wineserver64
[ -x "$wineserver" ] || wineserver=wineserver
cleanup() {
  WINEPREFIX="$WINEPREFIX" "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$descriptions"
}
trap cleanup EXIT
if [ ! -x "$linux_build/nebbix_dll_test" ]; then
  fail "$linux_build/nebbix_dll_test is missing (configure with -DNEBBIX_BUILD_DLL_TEST=ON)"
else
  "$linux_build/nebbix_dll_test" --library="$linux_build/libnebbix.so" tests/data "$descriptions" --write ||
    fail "Linux library through its loader"
fi
step "Linux descriptions written"

# Headless, no Mono or Gecko prompts, and an English locale: ANSI code page 1252.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
"$wine" wineboot -i >/dev/null 2>&1
step "Wine prefix ready"
winpath() { printf 'Z:%s' "${1//\//\\}"; }
if (cd "$parent/build-mingw-x86_64" &&
    "$wine" nebbix_dll_test.exe "$(winpath "$root/tests/data")" "$(winpath "$descriptions")"); then
  step "Wine run passed"
else
  fail "the 64-bit DLL under Wine"
fi

echo "windows-dll: $failures failures, $((SECONDS - t0)) s"
[ "$failures" -eq 0 ]

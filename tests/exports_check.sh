#!/usr/bin/env bash
# The shared library shows exactly the C exports, under its soname.
set -euo pipefail
lib="$1"
expected="FermerCF GetDerniereErreurCF GetIntituleAxeInCF GetIntituleAxeOutCF GetIntituleCF GetNbAxesInCF GetResultat InterrogeUnControleurFLou OuvrirCF"
actual=$(nm -D --defined-only "$lib" | awk '{print $3}' | sort | tr '\n' ' ' | sed 's/ $//')
if [ "$actual" != "$expected" ]; then
  echo "exports differ:"; echo "  expected: $expected"; echo "  actual:   $actual"; exit 1
fi
soname=$(objdump -p "$lib" | awk '/SONAME/ {print $2}')
[ "$soname" = "libnebbix.so.1" ] || { echo "soname is '$soname'"; exit 1; }
echo "exports and soname as expected"

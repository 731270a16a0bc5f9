#!/usr/bin/env bash
# The installed package: cmake --install puts the library with its soname link,
# nebbix.h, nebbix.pc, the CMake package and the nebbix command in place, and a
# C program builds against it through pkg-config and through find_package.
# Usage: 40-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
prefixe=$travail/prefix

cmake --install "$build" --prefix "$prefixe" >/dev/null
libdir=$(dirname "$(find "$prefixe" -name libnebbix.so.1.0.0 | head -n 1)")
[ -n "$libdir" ] || { echo "libnebbix.so.1.0.0 not installed"; exit 1; }
[ "$(readlink "$libdir/libnebbix.so.1")" = libnebbix.so.1.0.0 ] || { echo "no soname link libnebbix.so.1"; exit 1; }
[ -e "$libdir/libnebbix.so" ] || { echo "no link libnebbix.so"; exit 1; }
for f in include/nebbix.h bin/nebbix; do [ -e "$prefixe/$f" ] || { echo "$f not installed"; exit 1; }; done
[ -e "$libdir/pkgconfig/nebbix.pc" ] || { echo "nebbix.pc not installed"; exit 1; }
[ -e "$libdir/cmake/Nebbix/NebbixConfig.cmake" ] || { echo "NebbixConfig.cmake not installed"; exit 1; }

exemple=$source/examples/Exemple.fuz
attendu=$("$prefixe/bin/nebbix" query "$exemple" 40 30)

# Through pkg-config.
PKG_CONFIG_PATH=$libdir/pkgconfig
export PKG_CONFIG_PATH
# shellcheck disable=SC2046
cc -o "$travail/requete_pc" "$source/tools/tests/paquet/requete.c" $(pkg-config --cflags --libs nebbix)
obtenu=$(LD_LIBRARY_PATH=$libdir "$travail/requete_pc" "$exemple" 40 30)
[ "$obtenu" = "$attendu" ] || { echo "pkg-config build answered $obtenu, nebbix query $attendu"; exit 1; }

# Through find_package.
cmake -S "$source/tools/tests/paquet" -B "$travail/cmake" -DCMAKE_PREFIX_PATH="$prefixe" >/dev/null
cmake --build "$travail/cmake" >/dev/null
obtenu=$("$travail/cmake/requete" "$exemple" 40 30)
[ "$obtenu" = "$attendu" ] || { echo "find_package build answered $obtenu, nebbix query $attendu"; exit 1; }
echo "package: installed, and a C program built through pkg-config and find_package answers $obtenu"

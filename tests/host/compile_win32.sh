#!/usr/bin/env bash
# Compiles the Windows host services with mingw-w64 to object files, so they stay buildable here.
set -euo pipefail
source "$(dirname "$0")/player_session.sh"
require_tools x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres
src=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for file in "$src"/win32/*.cpp "$src"/update/update_install_handler.cpp; do
  x86_64-w64-mingw32-g++-posix -std=c++20 -Wall -Wextra -Werror -DUNICODE -D_UNICODE -I"$src" \
    -c "$file" -o "$out/$(basename "$file").o"
done
x86_64-w64-mingw32-windres -I"$src/win32" "$src/win32/orvik_player.rc" -O coff -o "$out/orvik_player.res.o"
echo "win32 host sources and resources compile"

#!/usr/bin/env bash
# Sets up, builds everything in ./build and opens Virelo, the autopilot test
# bench. Without a display it says so and runs the autopilot headless
# instead, writing the picture the window would show.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: opening Virelo (Start asks for the initial parameters, Aide explains)"
  if ./build/Virelo; then exit 0; fi
  echo "run: Virelo could not open its window on this display."
else
  echo "run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot open."
fi

picture="$PWD/build/virelo-headless.png"
echo "run: running the autopilot headless instead: start y 60, heading -45, increment 20, steering 45."
./build/nebbix simulate --y 60 --heading -45 -o "$picture" | tail -n 3
echo "run: the picture the window would show is $picture"
echo "run: try other starts with ./build/nebbix simulate --help"

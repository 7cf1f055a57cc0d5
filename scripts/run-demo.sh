#!/usr/bin/env bash
# Installs what is missing, builds Trellium.exe and runs it on the demo machine: a Wine prefix of
# its own, seeded on first use, with no drive that reaches the host's file system.
# Without a display it runs under a virtual one, saves screenshots and prints where they are.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh
cmake -S . -B build/mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake >/dev/null
cmake --build build/mingw -j"$(nproc)" --target Trellium quick_counts

export WINEPREFIX="${TRELLIUM_DEMO_PREFIX:-$root/build/demo-machine}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The Recycle Bin (Wine's XDG trash) inside the demo machine, not in the host's home.
export XDG_DATA_HOME="$WINEPREFIX/xdg-data"
if [ ! -f "$WINEPREFIX/.trellium-seeded" ]; then
  echo "Creating the demo machine in $WINEPREFIX"
  bash tools/demo/make-machine.sh "$WINEPREFIX" "$root"
  touch "$WINEPREFIX/.trellium-seeded"
fi

mkdir -p "$XDG_DATA_HOME"

# The program folder is the working directory: Trellium.exe, Languages\ and the help file.
program_dir="$WINEPREFIX/drive_c/Program Files/Trellium"
mkdir -p "$program_dir"
cp build/mingw/bin/Trellium.exe "$program_dir/"
# The wizard's counts, for the report of a run without a display.
cp build/mingw/bin/quick_counts.exe "$program_dir/"
rm -rf "$program_dir/Languages" && cp -r build/mingw/bin/Languages "$program_dir/"
[ -f build/mingw/bin/Trellium.chm ] && cp build/mingw/bin/Trellium.chm "$program_dir/"

if [ -n "${DISPLAY:-}" ]; then
  cd "$program_dir" && exec wine Trellium.exe
fi

shots="$root/build/demo-screenshots"
mkdir -p "$shots"
TRELLIUM_SHOTS="$shots" PROGRAM_DIR="$program_dir" \
  xvfb-run -a -s '-screen 0 1024x768x24' bash tools/demo/screenshot-run.sh
echo "Screenshots of the demo run: $shots"
ls -1 "$shots"

#!/usr/bin/env bash
# Installs what is missing, builds every tree and passes every test: native, native with
# AddressSanitizer/UndefinedBehaviorSanitizer, and the Windows build under Wine.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)

bash scripts/install-deps.sh

section() { printf '\n=== %s ===\n' "$*"; }

# Compiler cache shared by clones of the repository: paths are taken relative to the clone.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

section "native build and tests"
cmake -S . -B build/native -G Ninja "${launcher[@]}" >/dev/null
cmake --build build/native -j"$jobs"
(cd build/native && ctest -j"$jobs" --output-on-failure)

section "sanitizer build and tests"
cmake -S . -B build/sanitize -G Ninja -DTRELLIUM_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build build/sanitize -j"$jobs"
(cd build/sanitize && ctest -j"$jobs" --output-on-failure -LE no_sanitize)

section "Windows build and tests under Wine"
cmake -S . -B build/mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake "${launcher[@]}" >/dev/null
cmake --build build/mingw -j"$jobs"
export TRELLIUM_WINEPREFIX="$root/build/mingw/wineprefix"
rm -rf "$TRELLIUM_WINEPREFIX"
# One virtual display for the whole run: the window tests need it, the rest do not mind.
xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
  set -e
  tools/wine-prefix-up "$0"
  trap "$0/tools/wine-prefix-down" EXIT
  cd build/mingw && ctest --output-on-failure
' "$root"

#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need. Idempotent; asks apt only
# when something is missing. Run as root on Debian 12.
set -euo pipefail

packages=(
  # native build and tests
  cmake ninja-build ccache g++ python3 googletest libgtest-dev libgmock-dev libbenchmark-dev
  # cross build and Wine
  g++-mingw-w64-x86-64-posix wine wine64
  # windows under a virtual display, screenshots, fonts
  xvfb xauth imagemagick fonts-liberation fonts-wine
)
# Extra packages a subsystem declares in scripts/packages.d/*.txt (one name per line).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for list in "$here"/packages.d/*.txt; do
  [ -f "$list" ] || continue
  while read -r name _; do
    case "$name" in ''|'#'*) continue ;; esac
    packages+=("$name")
  done <"$list"
done

missing=()
for name in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$name" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$name")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

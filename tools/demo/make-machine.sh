#!/usr/bin/env bash
# Makes the demo machine: a fresh Wine prefix cut off from the host's files, then seeded.
# Usage: make-machine.sh PREFIX REPO_ROOT
set -euo pipefail
export WINEPREFIX="$1"
root="$2"
export WINEDEBUG=-all
rm -rf "$WINEPREFIX"
wineboot -i >/dev/null 2>&1
wineserver -w
bash "$root/tools/wine-isolate-prefix" "$WINEPREFIX"
# Each subsystem may add its own seed (registry scripts, files, disk images).
for seed in "$root"/tools/demo/seed.d/*.sh; do
  [ -f "$seed" ] || continue
  echo "Seeding: $(basename "$seed")"
  bash "$seed" "$WINEPREFIX" "$root"
done
wineserver -w

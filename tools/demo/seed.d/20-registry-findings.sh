#!/usr/bin/env bash
# Registry repair demo: registry entries with findings for every check of the eleven areas,
# beside many healthy ones, and the files the healthy ones point at.
# Usage: 20-registry-findings.sh PREFIX REPO_ROOT, with WINEPREFIX set to PREFIX.
set -euo pipefail
prefix="$1"
root="$2"
here="$root/tools/demo/seed.d"

# The files: C:\a\b.ext lives at PREFIX/drive_c/a/b.ext.
while IFS= read -r line; do
  line="${line%$'\r'}"
  case "$line" in '' | '#'*) continue ;; esac
  relative="${line#[Cc]:\\}"
  file="$prefix/drive_c/${relative//\\//}"
  mkdir -p "$(dirname "$file")"
  printf 'Trellium demo file\r\n' >"$file"
done <"$here/20-registry-findings.files"

# The registry editor reads the script from inside the prefix (no drive reaches the host).
script="$prefix/drive_c/windows/temp/trellium-registry-findings.reg"
mkdir -p "$(dirname "$script")"
cp "$here/20-registry-findings.reg" "$script"
WINEDEBUG=-all wine regedit /s 'C:\windows\temp\trellium-registry-findings.reg'
rm -f "$script"

#!/usr/bin/env bash
# Demo seed for the temporary files cleaner: leftovers of installers and programs in the user's
# and the Windows temporary folders.
# Usage: 40-temp-files.sh PREFIX REPO_ROOT (WINEPREFIX set)
set -euo pipefail
prefix="$1"
export WINEPREFIX="$prefix" WINEDEBUG=-all
cd "$prefix/drive_c"

user_temp=$(winepath -u "$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r' | tail -n1)")
windows_temp="$prefix/drive_c/windows/temp"
mkdir -p "$user_temp" "$windows_temp"

for name in "~DF3A1C.tmp" "~WRL0004.tmp" "setup.log" "install_4F2A.tmp" "msi3a7b.tmp"; do
  head -c $((4096 + RANDOM % 40000)) /dev/urandom >"$user_temp/$name"
done
mkdir -p "$user_temp/Northwind Setup" "$user_temp/7zS1A2B.tmp"
head -c 65536 /dev/urandom >"$user_temp/Northwind Setup/data1.cab"
printf 'Extracting...\r\nDone.\r\n' >"$user_temp/Northwind Setup/setup.txt"
head -c 12000 /dev/urandom >"$user_temp/7zS1A2B.tmp/setup.exe"

for name in "TMP0001.tmp" "dd_vcredist.log" "perflib.tmp"; do
  head -c $((2048 + RANDOM % 20000)) /dev/urandom >"$windows_temp/$name"
done

#!/usr/bin/env bash
# Builds the benchmark volumes into OUT_DIR (several GiB, several minutes):
#   files100k.img  100,000 files of 100 bytes in folders of 1000, every second one deleted
#   mft1m.img      1,000,000 empty files in folders of 1000, every second one deleted: an MFT
#                  of a million records
# Usage: make-bench-images.sh OUT_DIR [files100k|mft1m]...
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${1:?usage: make-bench-images.sh OUT_DIR [name]...}
shift
names=${*:-files100k mft1m}
mkdir -p "$out"
"$here/../../tools/ntfs_fixture/make-fixtures.sh" "$out/fixtures" >/dev/null
tool="$out/fixtures/bin/ntfs_fixture"
for name in $names; do
  case "$name" in
    files100k) script="format|1073741824|512|4096
mkdir|/bulk
bulk|/bulk|100000|1000|100|2" ;;
    mft1m) script="format|3221225472|512|4096
mkdir|/bulk
bulk|/bulk|1000000|1000|0|2" ;;
    *) echo "unknown volume $name" >&2; exit 2 ;;
  esac
  echo "$script" >"$out/$name.script"
  rm -f "$out/$name.img"
  PATH="$PATH:/usr/sbin" "$tool" "$out/$name.img" "$out/$name.script"
  echo "built $out/$name.img"
done

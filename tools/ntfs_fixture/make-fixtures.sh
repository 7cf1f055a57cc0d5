#!/usr/bin/env bash
# Builds the NTFS test volumes and their Sleuth Kit oracle into OUT_DIR:
#   OUT_DIR/bin/ntfs_fixture                 the volume builder (against libntfs-3g)
#   OUT_DIR/<variant>.img                    one volume per sector and cluster size
#   OUT_DIR/<variant>/fls.txt                "fls -r -d -p -l" of the volume: its deleted files
#   OUT_DIR/<variant>/fls-all.txt            "fls -r -p -l": every name the folders still hold
#   OUT_DIR/<variant>/unallocated.txt        "ils -A": records not in use, one number a line
#   OUT_DIR/<variant>/data/<inode-type-id>   "icat" of the data stream of each deleted file,
#                                            and of each name whose record is not in use
#   OUT_DIR/tiny.img                         a 2 MiB volume, the fuzz harnesses' seed
# Nothing is rebuilt while the inputs are unchanged. Needs gcc, libntfs-3g, mkntfs, sleuthkit.
# Usage: make-fixtures.sh OUT_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${1:?usage: make-fixtures.sh OUT_DIR}
mkdir -p "$out/bin"

# Variants: sector size and cluster size. 512-byte sectors give 1 KiB records, 4096-byte
# sectors 4 KiB records.
variants="512:512 512:4096 512:65536 4096:4096 4096:65536"

stamp=$( (cat "$here/ntfs_fixture.c" "$here/make-fixtures.sh" "$here"/scripts/*.txt
          echo "$variants") | sha256sum | cut -c1-64)
if [ -f "$out/stamp" ] && [ "$(cat "$out/stamp")" = "$stamp" ]; then
  exit 0
fi
rm -f "$out/stamp"

for tool in gcc mkntfs fls icat; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || {
    echo "make-fixtures: $tool is missing (packages: gcc ntfs-3g ntfs-3g-dev sleuthkit)" >&2
    exit 1
  }
done
gcc -O2 -Wall -o "$out/bin/ntfs_fixture" "$here/ntfs_fixture.c" -lntfs-3g

for variant in $variants; do
  sector=${variant%:*}
  cluster=${variant#*:}
  name="v${sector}_${cluster}"
  sed "s/@SECTOR@/$sector/; s/@CLUSTER@/$cluster/" "$here/scripts/deleted_files.txt" \
    >"$out/$name.script"
  rm -f "$out/$name.img"
  PATH="$PATH:/usr/sbin" "$out/bin/ntfs_fixture" "$out/$name.img" "$out/$name.script"
  rm -rf "$out/$name"
  mkdir -p "$out/$name/data"
  fls -r -d -p -l "$out/$name.img" >"$out/$name/fls.txt"
  fls -r -p -l "$out/$name.img" >"$out/$name/fls-all.txt"
  ils -A "$out/$name.img" | awk -F'|' '$1 ~ /^[0-9]+$/ { print $1 }' >"$out/$name/unallocated.txt"
  # The data of each file stream whose record is free, as the oracle reads it.
  awk -F'\t' 'FNR == NR { free[$1] = 1; next }
               { split($1, head, " "); addr = head[length(head)]; sub(":$", "", addr);
                 split(addr, parts, "-");
                 if (head[1] ~ /\/r$/ && addr ~ /-/ && (parts[1] in free)) print addr }' \
      "$out/$name/unallocated.txt" "$out/$name/fls.txt" "$out/$name/fls-all.txt" | sort -u |
    while read -r address; do
      icat "$out/$name.img" "$address" >"$out/$name/data/$address"
    done
done
# The fuzz harnesses' seed volume.
rm -f "$out/tiny.img"
PATH="$PATH:/usr/sbin" "$out/bin/ntfs_fixture" "$out/tiny.img" "$here/scripts/tiny_volume.txt"
echo "$stamp" >"$out/stamp"

#!/usr/bin/env bash
# check_archive.sh CPACK BUILD_DIR SCRATCH NAME: cpack makes NAME.zip in SCRATCH from the build
# tree, and the archive holds exactly the release files below the folder NAME.
set -u
cpack=$1 build=$2 scratch=$3 name=$4
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch"
"$cpack" --config "$build/CPackConfig.cmake" -G ZIP -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
archive="$scratch/$name.zip"
[ -s "$archive" ] || fail "$archive was not made"
command -v unzip >/dev/null || fail "unzip (package unzip) is needed"
listing=$(unzip -Z1 "$archive" | grep -v '/$' | sort)
expected=$(printf '%s\n' "$name/Languages/English.lng" "$name/Languages/French.lng" \
  "$name/Trellium.chm" "$name/Trellium.exe" "$name/readme.txt" | sort)
if [ "$listing" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$listing")
  fail "the archive does not hold the release files"
fi
# The packed files are the built ones: the help and language files byte for byte, the program
# stripped of its debugging information.
mkdir -p "$scratch/unpacked"
unzip -q "$archive" -d "$scratch/unpacked" || fail "unzip failed"
packed=$scratch/unpacked/$name
cmp -s "$build/bin/Trellium.chm" "$packed/Trellium.chm" || fail "Trellium.chm differs from the build"
for file in English.lng French.lng; do
  cmp -s "$build/bin/Languages/$file" "$packed/Languages/$file" || fail "$file differs"
done
[ "$(head -c 2 "$packed/Trellium.exe")" = MZ ] || fail "Trellium.exe is no program"
[ "$(stat -c %s "$packed/Trellium.exe")" -lt "$(stat -c %s "$build/bin/Trellium.exe")" ] ||
  fail "Trellium.exe was not stripped"
echo "OK: $archive"

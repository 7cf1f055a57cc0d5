#!/usr/bin/env bash
# check_help.sh CHM LOG SOURCE_DIR: the compiled help file is there, its compiler log holds no
# error or warning, and the file holds every page, the contents and the index of SOURCE_DIR.
set -u
chm=$1 log=$2 sources=$3
fail() { echo "FAIL: $*"; exit 1; }
[ -s "$chm" ] || fail "$chm is missing or empty"
[ -f "$log" ] || fail "no chmcmd log at $log"
if grep -Ei 'error|warning' "$log"; then fail "chmcmd reported problems"; fi
command -v enum_chmLib >/dev/null || fail "enum_chmLib (package libchm-bin) is needed to read $chm"
listing=$(enum_chmLib "$chm") || fail "enum_chmLib cannot read $chm"
count=0
for page in "$sources"/*.htm "$sources"/Trellium.hhc "$sources"/Trellium.hhk; do
  name=$(basename "$page")
  grep -q "normal file[[:space:]]*/$name\$" <<<"$listing" || fail "$name is not in $chm"
  tr -d '\r' <"$sources/Trellium.hhp" | grep -qx "$name" || [[ $name == Trellium.hh? ]] ||
    fail "$name is not listed in Trellium.hhp"
  grep -q "value=\"$name\"" "$sources/Trellium.hhc" || [[ $name == Trellium.hh? ]] ||
    fail "$name has no entry in the contents"
  count=$((count + 1))
done
echo "OK: $count entries in $(basename "$chm")"

#!/usr/bin/env bash
# Under Wine: a folder linking outside the folder being cleaned must not be entered. Wine shows a
# host symbolic link as a folder that is a reparse point, as prefixes link their user folders
# into the host's home. Makes such a link in the test prefix, runs the walk test on it, and
# checks from the host side that the files behind the link are still there.
# Usage: outside_link_test.sh TEST_EXE SOURCE_ROOT
set -euo pipefail
test_exe="$1"
root="$2"
# shellcheck source=../../tools/wine-env
source "$root/tools/wine-env"
outside=$(mktemp -d)
name="trellium-link-test-$$"
inside="$WINEPREFIX/drive_c/$name"
trap 'rm -rf "$outside" "$inside"' EXIT
mkdir -p "$inside/walk"
echo in >"$inside/walk/inside.tmp"
echo host >"$outside/keep.tmp"
echo host >"$outside/keep.bak"
ln -s "$outside" "$inside/walk/outside"
TRELLIUM_LINK_TEST_FOLDER="C:\\$name\\walk\\" wine "$test_exe" --gtest_filter='*LinksOutside'
test -f "$outside/keep.tmp"
test -f "$outside/keep.bak"
echo "files behind the link kept"

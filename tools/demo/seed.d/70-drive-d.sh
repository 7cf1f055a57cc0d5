#!/usr/bin/env bash
# Demo seed for the undelete window: drive D: is an NTFS volume (an image inside the prefix)
# holding deleted photos, documents and a deleted folder, made with libntfs-3g.
# Usage: 70-drive-d.sh PREFIX REPO_ROOT
set -euo pipefail
prefix="$1"
root="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gcc -O2 -o "$work/ntfs_fixture" "$root/tools/ntfs_fixture/ntfs_fixture.c" -lntfs-3g
mkdir -p "$prefix/drive-d/root"
PATH="$PATH:/usr/sbin" "$work/ntfs_fixture" "$prefix/drive-d/volume.img" \
  "$root/tools/demo/drive-d.txt"
# "d:" is the drive's root folder, "d::" its raw device; both stay inside the prefix.
ln -sfn "$prefix/drive-d/root" "$prefix/dosdevices/d:"
ln -sfn "$prefix/drive-d/volume.img" "$prefix/dosdevices/d::"

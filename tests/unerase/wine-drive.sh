#!/usr/bin/env bash
# Maps the fixture volume as drive D: of the Wine test prefix, and copies its oracle to
# C:\trellium-unerase. "d:" is an empty folder (the drive's root exists), "d::" the raw device.
# Usage: wine-drive.sh setup FIXTURE_DIR | wine-drive.sh cleanup
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../tools/wine-env
source "$here/../../tools/wine-env"
variant=v512_4096
devices="$WINEPREFIX/dosdevices"
oracle="$WINEPREFIX/drive_c/trellium-unerase"
case "${1:-}" in
  setup)
    fixtures=$(cd "${2:?fixture folder}" && pwd)
    [ -d "$devices" ] || { echo "wine-drive: no prefix at $WINEPREFIX" >&2; exit 1; }
    mkdir -p "$fixtures/d-root"
    ln -sfn "$fixtures/d-root" "$devices/d:"
    ln -sfn "$fixtures/$variant.img" "$devices/d::"
    rm -rf "$oracle"
    mkdir -p "$oracle"
    cp -r "$fixtures/$variant" "$oracle/"
    ;;
  cleanup)
    rm -f "$devices/d:" "$devices/d::"
    rm -rf "$oracle"
    ;;
  *)
    echo "usage: wine-drive.sh setup FIXTURE_DIR | cleanup" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# Maps the fixture volume as drive D: of the Wine test prefix, and copies its oracle to
# C:\trellium-unerase. "d:" is an empty folder (the drive's root exists), "d::" the raw device.
# The drive manager of a running prefix learns its drives when it starts, so the prefix's
# wineserver is restarted after the links change: only then does D: appear among the logical
# drives (and, after cleanup, leave them). Tests of the prefix must not run meanwhile.
# Usage: wine-drive.sh setup FIXTURE_DIR | wine-drive.sh cleanup
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../tools/wine-env
source "$here/../../tools/wine-env"
variant=v512_4096

# Ends the prefix's programs and its server, and starts a kept-alive server again, warm. Nothing
# may keep the caller's output open, or the test runner would wait for it.
restart_wineserver() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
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
    restart_wineserver
    ;;
  cleanup)
    rm -f "$devices/d:" "$devices/d::"
    rm -rf "$oracle"
    restart_wineserver
    ;;
  *)
    echo "usage: wine-drive.sh setup FIXTURE_DIR | cleanup" >&2
    exit 2
    ;;
esac

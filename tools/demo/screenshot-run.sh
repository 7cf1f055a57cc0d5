#!/usr/bin/env bash
# Runs inside a virtual display: starts Trellium, waits for its first window, saves screenshots.
set -euo pipefail
cd "$PROGRAM_DIR"
wine Trellium.exe &
pid=$!
sleep "${TRELLIUM_SETTLE_SECONDS:-8}"
import -window root "$TRELLIUM_SHOTS/01-start.png"
wineserver -k 2>/dev/null || true
wait "$pid" 2>/dev/null || true

#!/usr/bin/env bash
# Runs inside a virtual display: starts Trellium, waits for the quick analysis wizard it opens at
# start, saves screenshots and prints the wizard's three counts.
set -euo pipefail
cd "$PROGRAM_DIR"
wine Trellium.exe &
pid=$!
sleep "${TRELLIUM_SETTLE_SECONDS:-8}"
import -window root "$TRELLIUM_SHOTS/01-start.png"
# The wizard counts while it is shown; give it time to finish.
sleep "${TRELLIUM_WIZARD_SECONDS:-12}"
import -window root "$TRELLIUM_SHOTS/02-wizard.png"
echo "The quick analysis wizard's counts on the demo machine:"
wine "$PROGRAM_DIR/quick_counts.exe" 2>/dev/null | tr -d '\r' | sed 's/^/  /'
wineserver -k 2>/dev/null || true
wait "$pid" 2>/dev/null || true

#!/usr/bin/env bash
# Runs a command on the display there is, or on a virtual one when there is none.
set -euo pipefail
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
exec xvfb-run -a -s '-screen 0 1024x768x24' "$@"

#!/usr/bin/env bash
# Runs forms_smoke.exe under Wine on a virtual display (English, then French) and takes the
# screenshots it asks for: it writes the picture's name into ready.txt in the shots folder and
# waits until the file is gone. Usage: forms_smoke.sh EXE SHOTS_FOLDER SOURCE_ROOT
set -euo pipefail
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
mkdir -p "$2"
shots=$(cd "$2" && pwd)
root=$3
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1024x768x24' bash "$0" "$@"
fi
# shellcheck source=../../tools/wine-env
source "$root/tools/wine-env"
rm -f "$shots"/*.png "$shots"/ready.txt "$shots"/ready.tmp
dos_shots=$(winepath -w "$shots")
status=0
for language in en fr; do
  log="$shots/run-$language.log"
  (cd "$(dirname "$exe")" && wine "$(basename "$exe")" "$dos_shots" "$language") >"$log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    if [ -f "$shots/ready.txt" ]; then
      name=$(tr -d '\r\n' <"$shots/ready.txt")
      import -window root "$shots/$name.png"
      rm -f "$shots/ready.txt"
    fi
    sleep 0.1
  done
  if ! wait "$pid"; then
    status=1
  fi
  cat "$log"
done
echo "Screenshots: $shots"
ls -1 "$shots"/*.png
exit $status

#!/usr/bin/env bash
# Makes a fresh demo machine, puts journey.exe in its program folder and runs it under a virtual
# display, English then French, taking the screenshots it asks for (it writes the picture's name
# into ready.txt in the shots folder and waits until the file is gone).
# Usage: journey.sh EXE SHOTS_FOLDER SOURCE_ROOT MACHINE_FOLDER
set -euo pipefail
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
mkdir -p "$2"
shots=$(cd "$2" && pwd)
root=$3
machine=$4
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1024x768x24' bash "$0" "$@"
fi
export WINEPREFIX="$machine" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_DATA_HOME="$WINEPREFIX/xdg-data"
bash "$root/tools/demo/make-machine.sh" "$WINEPREFIX" "$root"
mkdir -p "$XDG_DATA_HOME"
trap 'wineserver -k 2>/dev/null || true' EXIT

program_dir="$WINEPREFIX/drive_c/Program Files/Trellium"
mkdir -p "$program_dir"
cp "$exe" "$program_dir/"
cp -r "$(dirname "$exe")/Languages" "$program_dir/"
[ -f "$(dirname "$exe")/Trellium.chm" ] && cp "$(dirname "$exe")/Trellium.chm" "$program_dir/"

rm -f "$shots"/*.png "$shots"/ready.txt "$shots"/ready.tmp
dos_shots=$(winepath -w "$shots")
status=0
for language in en fr; do
  log="$shots/journey-$language.log"
  (cd "$program_dir" && wine "$(basename "$exe")" "$dos_shots" "$language") >"$log" 2>&1 &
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

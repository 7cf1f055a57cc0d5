#!/usr/bin/env bash
# Demo seed for the startup manager: shortcuts in the user's and the common Startup folders, one
# of them pointing at a program that is gone. The Run values and uninstall records come with the
# registry repair seed.
# Usage: 50-startup.sh PREFIX REPO_ROOT (WINEPREFIX set)
set -euo pipefail
prefix="$1"
export WINEPREFIX="$prefix" WINEDEBUG=-all
cd "$prefix/drive_c"

shell_folder() {
  wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' \
    /v "$1" 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_[A-Z_]*SZ[[:space:]]*//p' | head -n1
}
common_folder() {
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' \
    /v "$1" 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_[A-Z_]*SZ[[:space:]]*//p' | head -n1
}
user_startup=$(shell_folder Startup)
common_startup=$(common_folder 'Common Startup')
[ -n "$user_startup" ] || user_startup='C:\users\Public\Start Menu\Programs\Startup'
[ -n "$common_startup" ] || common_startup='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Startup'
mkdir -p "$(winepath -u "$user_startup")" "$(winepath -u "$common_startup")"

# Shortcuts are made by the shell itself, as an installer would.
cat >"$prefix/drive_c/make-shortcut.vbs" <<'VBS'
Set shell = WScript.CreateObject("WScript.Shell")
Set link = shell.CreateShortcut(WScript.Arguments(0))
link.TargetPath = WScript.Arguments(1)
link.Save
VBS
mkdir -p "$prefix/drive_c/Program Files/Northwind Tools"
printf 'MZ' >"$prefix/drive_c/Program Files/Northwind Tools/nwupdate.exe"
make_shortcut() { wine cscript //nologo 'C:\make-shortcut.vbs' "$1" "$2" >/dev/null 2>&1; }
make_shortcut "$user_startup\\Northwind Updater.lnk" 'C:\Program Files\Northwind Tools\nwupdate.exe'
make_shortcut "$user_startup\\Photo Sync.lnk" 'C:\Program Files\Photo Sync\photosync.exe'
make_shortcut "$common_startup\\Notepad.lnk" 'C:\windows\notepad.exe'
rm -f "$prefix/drive_c/make-shortcut.vbs"

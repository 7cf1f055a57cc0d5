#!/usr/bin/env bash
# Demo seed for the registry history cleaner, "Secure your work" and the undo manager: recently
# used lists, office and dialog history, empty software keys, registry values naming files that
# are gone, recent-document shortcuts and browser cache files.
# Usage: seed.sh PREFIX REPO_ROOT (WINEPREFIX set)
set -euo pipefail
prefix="$1"
export WINEPREFIX="$prefix" WINEDEBUG=-all
# Wine starts in the Windows folder when the working directory is outside the prefix.
cd "$prefix/drive_c"

# A Windows folder as the shell names it, as a host path inside the prefix.
shell_folder() {
  local name="$1" fallback="$2" value
  value=$(wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
            /v "$name" 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_[A-Z_]*SZ[[:space:]]*//p' | head -n1)
  [ -n "$value" ] || value="$fallback"
  value=$(wine cmd /c echo "$value" 2>/dev/null | tr -d '\r' | tail -n1)
  winepath -u "$value" 2>/dev/null
}

recent=$(shell_folder Recent '%APPDATA%\Microsoft\Windows\Recent')
cache=$(shell_folder Cache '%LOCALAPPDATA%\Microsoft\Windows\Temporary Internet Files')
drive_c="$prefix/drive_c"

# Recent-document shortcuts (with the folder's own desktop.ini, which is kept).
mkdir -p "$recent"
for doc in "Quarterly report.doc" "Budget 2024.xls" "Holiday photos.jpg" "notes.txt" "Minutes.doc"; do
  printf 'L\0\0\0shortcut to %s\n' "$doc" > "$recent/$doc.lnk"
done
printf '[.ShellClassInfo]\r\n' > "$recent/desktop.ini"

# Browser cache files.
mkdir -p "$cache/Content.IE5/A1B2C3D4" "$cache/Content.IE5/E5F6G7H8"
for page in index[1].htm style[1].css logo[1].gif news[2].htm; do
  head -c 4096 /dev/urandom > "$cache/Content.IE5/A1B2C3D4/$page"
done
head -c 20000 /dev/urandom > "$cache/Content.IE5/E5F6G7H8/photo[1].jpg"
head -c 16384 /dev/zero > "$cache/Content.IE5/index.dat"
printf '[.ShellClassInfo]\r\n' > "$cache/desktop.ini"

# An installed program whose folder still exists, so its values are kept.
mkdir -p "$drive_c/Program Files/Northwind Tools"
printf 'MZ' > "$drive_c/Program Files/Northwind Tools/nwedit.exe"

script="$drive_c/seed-history.reg"
cat > "$script" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Leftover Trialware\Settings\Window]

[HKEY_CURRENT_USER\Software\Old Game Studio]

[HKEY_CURRENT_USER\Software\Microsoft\Office\11.0\Common\Open Find\Microsoft Office Word\Settings\Open\File Name MRU]
"Value"="C:\\Documents and Settings\\User\\My Documents\\Quarterly report.doc"

[HKEY_CURRENT_USER\Software\Microsoft\Office\11.0\Common\Open Find\Microsoft Office Excel\Settings\Save As\File Name MRU]
"Value"="C:\\Documents and Settings\\User\\My Documents\\Budget 2024.xls"

[HKEY_CURRENT_USER\Software\Microsoft\Office\11.0\Outlook\Last Query]
"LastSearchText"="invoice march"

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\ComDlg32\OpenSaveMRU\txt]
"a"="C:\\notes\\todo.txt"
"b"="C:\\notes\\shopping.txt"
"MRUList"="ba"

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\ComDlg32\OpenSaveMRU\*]
"a"="C:\\notes\\todo.txt"
"MRUList"="a"

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\ComDlg32\LastVisitedMRU]
"a"="notepad.exe C:\\notes"
"MRUList"="a"

[HKEY_CURRENT_USER\Software\Microsoft\Search Assistant\ACMru\5603]
"000"="*.doc"
"001"="report"

[HKEY_CURRENT_USER\Software\Microsoft\Search Assistant\ACMru\5604]
"000"="budget"

[HKEY_CURRENT_USER\Software\Microsoft\Search Assistant\ACMru\5647]
"000"="northwind"

[HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\TypedURLs]
"url1"="http://www.example.com/"
"url2"="http://news.example.org/today"
"url3"="http://shop.example.net/cart"

[HKEY_CURRENT_USER\Software\Microsoft\MediaPlayer\Player\RecentFileList]
"File0"="C:\\Music\\song one.mp3"
"File1"="C:\\Videos\\holiday.avi"

[HKEY_CURRENT_USER\Software\Gabest\Media Player Classic\Recent File List]
"File1"="C:\\Videos\\holiday.avi"

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Applets\Regedit]
"LastKey"="My Computer\\HKEY_CURRENT_USER\\Software"

[HKEY_CURRENT_USER\Software\WinRAR\ArcHistory]
"0"="C:\\Downloads\\photos.rar"
"1"="C:\\Downloads\\drivers.zip"

[HKEY_CURRENT_USER\Software\WinRAR\DialogEditHistory\ArcName]
"0"="backup.rar"

[HKEY_CURRENT_USER\Software\Northwind Tools\Editor]
"InstallDir"="C:\\Program Files\\Northwind Tools"
"Program"="\"C:\\Program Files\\Northwind Tools\\nwedit.exe\" /open"
"LastFile"="C:\\Projects\\Old Site\\index.html"
"Backup"="Archive: C:\\Backups\\weekly"
"ShortPath"="C:\\PROGRA~1\\OLDTOO~1\\tool.exe"

[HKEY_CURRENT_USER\Software\Northwind Tools\Editor\Recent]
"File1"="D:\\Work\\proposal draft.txt"
"File2"="C:\\Program Files\\Northwind Tools\\nwedit.exe"

[HKEY_LOCAL_MACHINE\SOFTWARE\Northwind Tools]
"Path"="C:\\Program Files\\Northwind Tools 2\\nwedit.exe"
"Help"="C:\\Program Files\\Northwind Tools\\nwedit.exe"

[HKEY_LOCAL_MACHINE\SOFTWARE\Contoso Imaging\Viewer]
"Plugin"="C:\\Program Files\\Contoso Imaging\\plugins\\raw.dll"
REG
wine regedit /s 'C:\seed-history.reg'
wineserver -w
rm -f "$script"

#!/usr/bin/env bash
# Demo seed for the browser and mail tweaks: browser settings, a mail identity with its message
# store, an address book and an attachment folder.
# Usage: 60-browser-mail.sh PREFIX REPO_ROOT (WINEPREFIX set)
set -euo pipefail
prefix="$1"
export WINEPREFIX="$prefix" WINEDEBUG=-all
cd "$prefix/drive_c"

identity='{3F2504E0-4F89-11D3-9A0C-0305E82C3301}'
store='C:\users\Public\Mail Store'
book='C:\users\Public\Address Book'
attachments='C:\users\Public\Attachments'
for folder in "$store" "$book" "$attachments"; do mkdir -p "$(winepath -u "$folder")"; done
for box in Inbox Outbox "Sent Items" "Deleted Items" Drafts Folders; do
  head -c $((8192 + RANDOM % 30000)) /dev/urandom >"$(winepath -u "$store")/$box.dbx"
done
head -c 4096 /dev/urandom >"$(winepath -u "$book")/user.wab"
printf 'Minutes of the meeting\r\n' >"$(winepath -u "$attachments")/minutes.txt"

escape() { printf '%s' "${1//\\/\\\\}"; }
script="$prefix/drive_c/seed-browser-mail.reg"
cat >"$script" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Main]
"Start Page"="http://www.example.com/"
"Window Title"="Internet Explorer"

[HKEY_CURRENT_USER\\Identities]
"Default User ID"="$identity"
"Last User ID"="$identity"

[HKEY_CURRENT_USER\\Identities\\$identity]
"Username"="Main Identity"
"Attachment Path"="$(escape "$attachments")"

[HKEY_CURRENT_USER\\Identities\\$identity\\Software\\Microsoft\\Outlook Express\\5.0]
"Store Root"="$(escape "$store")"
"NoSplash"=dword:00000000

[HKEY_CURRENT_USER\\Identities\\$identity\\Software\\Microsoft\\Outlook Express\\5.0\\Mail]
"Safe Attachments"=dword:00000000

[HKEY_CURRENT_USER\\Software\\Microsoft\\Wab\\WAB4\\Wab File Name]
@="$(escape "$book")\\\\user.wab"

[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Outlook Express]
"Hide Messenger"=dword:00000000
REG
wine regedit /s 'C:\seed-browser-mail.reg'
rm -f "$script"

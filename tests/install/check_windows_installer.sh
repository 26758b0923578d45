#!/bin/sh
# check_windows_installer.sh [BUILD_DIR]: runs the setup program that
# make windows-installer made (BUILD_DIR, build-windows by default) under
# Wine, in a fresh prefix of its own, as a user and a packager would:
#  - for the current user, silently (/S): an older version first, a roster
#    written, then this version over it; the files, the Start-menu shortcut
#    to parivo.exe, the "Apps & features" entry with the version, the
#    installed parivo-teams.exe --version, the roster kept and the older
#    version's own files gone; then the uninstall command the entry names
#    removes the files, the shortcut and the entry, and leaves
#    %LOCALAPPDATA%\parivo\ whole;
#  - for all users (Wine runs programs as an administrator), into a folder
#    named with /D=, with a desktop shortcut, and its removal;
#  - the version information of the setup program, and SHA256SUMS.
# Windows starts the setup without administrator rights, which installs for
# the current user; under Wine, which always runs elevated, /CurrentUser
# asks for that.
set -eu
build=$(cd "${1:-build-windows}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
wine=$(cache_value PARIVO_WINE)
wineserver=$(dirname "$wine")/wineserver
windres=$(cache_value CMAKE_OBJDUMP | sed "s/objdump$/windres/")
setup="$build/parivo-$version-windows-x64-setup.exe"
stage="$build/packaging/windows/installer/stage"
[ -f "$setup" ] && [ -d "$stage" ] || { echo "No $setup: run make windows-installer first"; exit 1; }

work="$build/installer-test"
rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
# No Mono or Gecko prompts, and no Linux menu entries for the shortcuts.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEPATH=
unset DISPLAY WAYLAND_DISPLAY
failures=0
# printf, not echo: dash's echo would turn the \r of C:\users\root into a
# carriage return.
fail() {
  printf '%s\n' "$1"
  failures=$((failures + 1))
}
# start PROGRAM ARGS...: runs PROGRAM under Wine. Now and then Wine fails to
# start a program at all (the windows test preset repeats a failed test for
# the same reason), so a program that exits with an error gets a second
# start, and the log says so; a second failure is a failure.
start() {
  status=0
  "$wine" "$@" || status=$?
  [ "$status" -eq 0 ] && return
  printf '%s\n' "$* exited with $status under Wine: starting it once more" >&2
  "$wineserver" -w
  status=0
  "$wine" "$@" || status=$?
  [ "$status" -eq 0 ] || fail "$* exited with $status under Wine, twice"
}
# run PROGRAM ARGS...: start, then wait until every program in the prefix
# has ended, as the uninstaller hands over to a copy of itself and returns
# at once.
run() {
  start "$@"
  "$wineserver" -w
}
run wineboot --init >/dev/null 2>&1

users="$WINEPREFIX/drive_c/users"
user=$(id -un)
local="$users/$user/AppData/Local"
local_win="C:\\users\\$user\\AppData\\Local"
programs_menu="$users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
all_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Parivo'
[ -d "$local" ] || fail "no $local in the new prefix"

# value HIVE NAME: a value of the uninstall entry as reg query shows it (a
# DWORD as 0x...), empty when there is none. It is read from the registry
# files that the wineserver writes when it ends, so no reading depends on
# one more Wine program starting.
value() {
  "$wineserver" -w
  case "$1" in
    HKCU) hive="$WINEPREFIX/user.reg" ;;
    HKLM) hive="$WINEPREFIX/system.reg" ;;
  esac
  SECTION="[$(printf '%s' "$key" | sed 's/\\/\\\\/g')]" NAME="$2" awk '
    # A section starts "[Key\\Path] time"; a value is "Name"="text" with
    # \\ and \" escaped, or "Name"=dword:hex.
    function unescaped(text,   out, i, c) {
      out = ""
      for (i = 1; i <= length(text); i++) {
        c = substr(text, i, 1)
        if (c == "\\") c = substr(text, ++i, 1)
        out = out c
      }
      return out
    }
    BEGIN { section = tolower(ENVIRON["SECTION"]); prefix = "\"" ENVIRON["NAME"] "\"=" }
    /^\[/ {
      head = tolower(substr($0, 1, length(section)))
      rest = substr($0, length(section) + 1, 1)
      inside = head == section && (rest == " " || rest == "")
      next
    }
    inside && substr($0, 1, length(prefix)) == prefix {
      text = substr($0, length(prefix) + 1)
      if (text ~ /^dword:/) print "0x" substr(text, 7)
      else if (text ~ /^".*"$/) print unescaped(substr(text, 2, length(text) - 2))
      else print text
      exit
    }' "$hive"
}
# files_installed DIR: every file of the stage is in DIR.
files_installed() {
  (cd "$stage" && find . -type f) | while read -r file; do
    cmp -s "$stage/$file" "$1/$file" || echo "not installed: $file"
  done
}
# shortcut_to LNK FOLDER: LNK starts parivo.exe in the Windows folder
# FOLDER, with its icon and description (ANSI and UTF-16 strings of the .lnk).
shortcut_to() {
  if [ ! -f "$1" ]; then
    fail "no shortcut $1"
    return
  fi
  text=$( (strings -a "$1"; strings -a -el "$1") | tr -d '\r')
  for expected in "$2\\parivo.exe" "Splits a circle of players into two teams of equal strength"; do
    printf '%s\n' "$text" | grep -qF "$expected" || fail "$(basename "$1") lacks $expected"
  done
}
# uninstall HIVE: runs the entry's QuietUninstallString, as winget does.
uninstall() {
  quiet=$(value "$1" QuietUninstallString)
  case "$quiet" in
    \"*uninstall.exe\"\ /S) ;;
    *) fail "$1 QuietUninstallString is: $quiet" ;;
  esac
  uninstaller=${quiet#\"}
  run "${uninstaller%%\"*}" /S
}

# An older version with a file of its own, built from the same stage.
old_stage="$work/old-stage"
cp -r "$stage" "$old_stage"
echo "only in the older version" >"$old_stage/obsolete.txt"
cmake -DMAKENSIS="$(cache_value PARIVO_MAKENSIS)" -DSTAGE="$old_stage" -DVERSION=0.0.1 \
  -DDESCRIPTION="Splits a circle of players into two teams of equal strength" \
  -DICON="$build/packaging/windows/parivo.ico" -DOUTPUT="$work/parivo-0.0.1-setup.exe" \
  -DWORK="$work/old" -DCOMPRESSOR=zlib -P "$source_dir/packaging/windows/make_installer.cmake" >/dev/null

# For the current user: the older version, a roster, then this version.
folder="$local/Programs/Parivo"
run "$work/parivo-0.0.1-setup.exe" /S /CurrentUser
[ "$(value HKCU DisplayVersion)" = 0.0.1 ] || fail "the older version is not registered"
[ -f "$folder/obsolete.txt" ] || fail "the older version is not installed"
mkdir -p "$local/parivo"
printf '[Players]\r\nP1=Ann Lee,5,4,3,1\r\n' >"$local/parivo/pvsetup.ini"
printf 'kept pick\n' >"$local/parivo/pickhistory.txt"
cp -r "$local/parivo" "$work/user-data"

run "$setup" /S /CurrentUser
missing=$(files_installed "$folder")
[ -z "$missing" ] || fail "after the upgrade: $missing"
[ -f "$folder/uninstall.exe" ] || fail "no uninstall.exe"
[ ! -e "$folder/obsolete.txt" ] || fail "the older version's own file stayed after the upgrade"
diff -r "$work/user-data" "$local/parivo" >/dev/null || fail "the upgrade changed %LOCALAPPDATA%\\parivo"
shortcut_to "$programs_menu/Parivo.lnk" "$local_win\\Programs\\Parivo"
[ ! -e "$users/$user/Desktop/Parivo.lnk" ] || fail "a desktop shortcut nobody asked for"
for name in "DisplayName=Parivo" "DisplayVersion=$version" "Publisher=The Parivo developers" \
            "DisplayIcon=$local_win\\Programs\\Parivo\\parivo.exe,0" \
            "InstallLocation=$local_win\\Programs\\Parivo" \
            "UninstallString=\"$local_win\\Programs\\Parivo\\uninstall.exe\""; do
  [ "$(value HKCU "${name%%=*}")" = "${name#*=}" ] || fail "HKCU ${name%%=*} is $(value HKCU "${name%%=*}")"
done
size=$(($(value HKCU EstimatedSize)))
[ "$size" -gt 10000 ] || fail "EstimatedSize is $size KB"
[ -z "$(value HKLM DisplayName)" ] || fail "a current-user install wrote to HKLM"
printed=$(start "$local_win\\Programs\\Parivo\\parivo-teams.exe" --version | tr -d '\r')
case "$printed" in
  *"$version"*) ;;
  *) fail "the installed parivo-teams.exe --version printed: $printed" ;;
esac

for program in parivo parivo-teams; do
  "$windres" -J coff -i "$folder/$program.exe" -O rc 2>/dev/null |
    grep -qF "VALUE \"ProductVersion\", \"$version\"" || fail "the installed $program.exe is not version $version"
done

uninstall HKCU
[ ! -e "$folder" ] || fail "the uninstall left $(cd "$folder" && find . | tr '\n' ' ')"
[ ! -e "$programs_menu/Parivo.lnk" ] || fail "the uninstall left the Start-menu shortcut"
[ -z "$(value HKCU DisplayName)" ] || fail "the uninstall left the HKCU entry"
diff -r "$work/user-data" "$local/parivo" >/dev/null || fail "the uninstall touched %LOCALAPPDATA%\\parivo"

# For all users, into a folder of one's choice beside a file of the user's,
# with a desktop shortcut. The uninstall removes what the setup put there
# and leaves a file the user added to the program's folder, and so the folder.
mkdir -p "$WINEPREFIX/drive_c/TeamTools"
echo "the user's" >"$WINEPREFIX/drive_c/TeamTools/mine.txt"
run "$setup" /S /DesktopShortcut '/D=C:\TeamTools\Parivo'
folder="$WINEPREFIX/drive_c/TeamTools/Parivo"
missing=$(files_installed "$folder")
[ -z "$missing" ] || fail "for all users: $missing"
[ "$(value HKLM DisplayVersion)" = "$version" ] || fail "HKLM DisplayVersion is $(value HKLM DisplayVersion)"
[ -z "$(value HKCU DisplayName)" ] || fail "an all-users install wrote to HKCU"
shortcut_to "$all_menu/Parivo.lnk" 'C:\TeamTools\Parivo'
shortcut_to "$users/Public/Desktop/Parivo.lnk" 'C:\TeamTools\Parivo'
echo "notes" >"$folder/notes.txt"
uninstall HKLM
left=$(cd "$folder" 2>/dev/null && find . | sort | tr '\n' ' ') || true
[ "$left" = ". ./notes.txt " ] || fail "the all-users uninstall left: $left"
[ -f "$WINEPREFIX/drive_c/TeamTools/mine.txt" ] || fail "the uninstall removed a file of the user's"
for shortcut in "$all_menu/Parivo.lnk" "$users/Public/Desktop/Parivo.lnk"; do
  [ ! -e "$shortcut" ] || fail "the uninstall left $shortcut"
done
[ -z "$(value HKLM DisplayName)" ] || fail "the uninstall left the HKLM entry"
diff -r "$work/user-data" "$local/parivo" >/dev/null || fail "the all-users uninstall touched %LOCALAPPDATA%\\parivo"

# The setup program's own version information, and the checksums.
resources=$("$windres" -J coff -i "$setup" -O rc 2>/dev/null) || fail "no resources in the setup program"
for expected in "VALUE \"ProductName\", \"Parivo\"" "VALUE \"ProductVersion\", \"$version\"" \
                "FILEVERSION $(echo "$version" | sed "s/\\./, /g"), 0"; do
  printf '%s\n' "$resources" | grep -qF "$expected" || fail "the setup program lacks $expected"
done
(cd "$build" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match"
grep -q " parivo-$version-windows-x64-setup.exe\$" "$build/SHA256SUMS" || fail "SHA256SUMS lacks the setup"

"$wineserver" -k 2>/dev/null || true
[ "$failures" -eq 0 ] && echo "Windows setup program installs, upgrades and uninstalls"
exit "$failures"

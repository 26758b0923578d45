#!/bin/sh
# check_windows_install.sh BUILD_DIR STAGE_DIR OBJDUMP WINDRES WINE_RUN:
# installs the Windows build into STAGE_DIR as the zip holds it and checks
# that the folder runs by itself: every file is there, every DLL that a
# program or a plugin loads is either beside the programs or part of
# Windows, both programs carry the icon, a manifest and their version
# information, parivo.exe is a GUI program and parivo-teams.exe a console
# one, and parivo-teams.exe runs with no DLL folder but its own.
set -eu
build=$1
stage=$2
objdump=$3
windres=$4
wine_run=$5
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null

failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}
for file in parivo.exe parivo-teams.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
            libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
            platforms/qwindows.dll styles/qwindowsvistastyle.dll README.md LICENSE; do
  [ -s "$stage/$file" ] || fail "missing: $file"
done

# Qt's and MinGW's DLLs must come along; any other DLL is Windows's own.
for binary in "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll; do
  for dll in $("$objdump" -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    case "$dll" in
      Qt6*.dll|lib*.dll)
        [ -f "$stage/$dll" ] || fail "$(basename "$binary") needs $dll, which is not in the folder" ;;
    esac
  done
done

"$objdump" -p "$stage/parivo.exe" | grep -q 'Subsystem.*(Windows GUI)' ||
  fail "parivo.exe is not a GUI program"
"$objdump" -p "$stage/parivo-teams.exe" | grep -q 'Subsystem.*(Windows CUI)' ||
  fail "parivo-teams.exe is not a console program"
for program in parivo parivo-teams; do
  resources=$("$windres" -J coff -i "$stage/$program.exe" -O rc)
  for expected in 'RT_GROUP_ICON' 'RT_MANIFEST' "VALUE \"OriginalFilename\", \"$program.exe\""; do
    echo "$resources" | grep -qF "$expected" || fail "$program.exe lacks $expected"
  done
done

usage=$(PARIVO_WINEPATH= "$wine_run" "$stage/parivo-teams.exe" --help) ||
  fail "parivo-teams.exe does not run from the folder"
case "$usage" in
  *--category*) ;;
  *) fail "parivo-teams.exe --help printed: $usage" ;;
esac

[ "$failures" -eq 0 ] && echo "Windows folder complete"
exit "$failures"

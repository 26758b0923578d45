#!/bin/sh
# check_package.sh BUILD_DIR: builds the Debian package, installs it with
# apt-get, runs the installed programs, removes the package and checks that
# nothing of it is left. Changes the system, so it needs root and is run by
# the CI script rather than by CTest.
set -eu
build=$(cd "$1" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "check_package.sh: needs root"; exit 2; }

(cd "$build" && cpack -G DEB >/dev/null 2>&1)
deb=$(ls "$build"/parivo_*.deb)
if dpkg-query -W -f='${Status}' parivo 2>/dev/null | grep -q "install ok installed"; then
  echo "check_package.sh: parivo is already installed; leaving the system alone"
  exit 2
fi

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null 2>&1
files=$(dpkg -L parivo)
/usr/bin/parivo-teams --help | grep -q -- "--pane"
if ldd /usr/bin/parivo | grep -q "not found"; then
  echo "the package does not bring every library the window needs"
  exit 1
fi
dpkg -r parivo >/dev/null

left=0
for file in $files; do
  case "$file" in
    /usr/bin/*|/usr/share/applications/parivo.desktop|/usr/share/icons/hicolor/*/apps/parivo.*|/usr/share/metainfo/*|/usr/share/man/man1/parivo-teams.1|/usr/share/doc/parivo*)
      if [ -f "$file" ]; then echo "left behind: $file"; left=1; fi ;;
  esac
done
[ "$left" -eq 0 ] && echo "package installed and removed cleanly: $(basename "$deb")"
exit "$left"

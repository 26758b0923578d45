#!/bin/sh
# check_install.sh BUILD_DIR STAGE_DIR: installs BUILD_DIR under STAGE_DIR
# with the prefix /usr and checks that every file is where it belongs and
# that the desktop entry and the AppStream metadata validate.
set -eu
build=$1
stage=$2
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null

failures=0
expect() {
  if [ ! -s "$stage/usr/$1" ]; then
    echo "missing: /usr/$1"
    failures=$((failures + 1))
  fi
}
expect bin/parivo
expect bin/parivo-teams
expect share/applications/parivo.desktop
expect share/icons/hicolor/scalable/apps/parivo.svg
expect share/icons/hicolor/32x32/apps/parivo.png
expect share/icons/hicolor/64x64/apps/parivo.png
expect share/metainfo/io.github.parivo.Parivo.metainfo.xml
expect share/man/man1/parivo-teams.1
expect share/doc/parivo/README.md
expect share/doc/parivo/LICENSE

for program in parivo parivo-teams; do
  [ -x "$stage/usr/bin/$program" ] || { echo "not executable: $program"; failures=$((failures + 1)); }
done
for size in 32 64; do
  file "$stage/usr/share/icons/hicolor/${size}x${size}/apps/parivo.png" | grep -q "PNG image data, $size x $size" ||
    { echo "not a $size pixel PNG: parivo.png"; failures=$((failures + 1)); }
done

desktop-file-validate "$stage/usr/share/applications/parivo.desktop" || failures=$((failures + 1))
appstreamcli validate --no-net --pedantic "$stage/usr/share/metainfo/io.github.parivo.Parivo.metainfo.xml" ||
  failures=$((failures + 1))
man --warnings -l "$stage/usr/share/man/man1/parivo-teams.1" >/dev/null 2>"$stage/man-warnings" || true
if [ -s "$stage/man-warnings" ]; then
  cat "$stage/man-warnings"
  failures=$((failures + 1))
fi
"$stage/usr/bin/parivo-teams" --help | grep -q -- "--category" ||
  { echo "the installed parivo-teams does not run"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "staged install complete"
exit "$failures"

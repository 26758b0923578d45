#!/bin/sh
# Installs the Debian packages Parivo needs to build, test and run.
# Does nothing when everything is already there; on a system without
# apt-get it lists them and leaves the installing to you.
#   install-deps.sh            the native build
#   install-deps.sh windows    the Windows cross build, Wine to test it and
#                              NSIS for its setup program
set -eu

# clang-format and clang-tidy are pinned to one version (Debian 12's 14) and
# called by that name (clang-format-14) everywhere: another version lays the
# code out differently, so CI, make format and the pre-commit hook agree.
PACKAGES="cmake make g++ pkg-config libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libqt6svg6
  clang clang-format-14 clang-tidy-14 libclang-rt-dev
  desktop-file-utils appstream dpkg-dev file man-db
  fonts-dejavu-core
  xvfb openbox dbus dbus-x11 at-spi2-core python3-pyatspi"
if [ "${1:-}" = "windows" ]; then
  PACKAGES="cmake make ninja-build xz-utils qt6-base-dev
    g++-mingw-w64-x86-64-posix googletest wine64 fonts-dejavu-core nsis"
fi

# Without Debian's package tools: name the packages (Debian's names; other
# systems call them much the same) and let the build go on, so that CMake
# says what it still cannot find.
if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "No apt-get here: install these packages, or your system's equivalents, yourself:"
  echo "  "$PACKAGES
  exit 0
fi

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing missing packages:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing

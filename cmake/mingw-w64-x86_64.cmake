# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix threads).
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DQT_MINGW_PREFIX=/path/to/qt6-mingw
# QT_MINGW_PREFIX is a Qt 6 built for MinGW-w64; the host's Qt 6 of the same
# version provides moc, rcc and uic. Tests run under Wine (cmake/wine-run.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PARIVO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PARIVO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PARIVO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PARIVO_MINGW_TRIPLE}-windres)

set(QT_MINGW_PREFIX "$ENV{QT_MINGW_PREFIX}" CACHE PATH "Qt 6 built for MinGW-w64")
if(NOT QT_MINGW_PREFIX)
  message(FATAL_ERROR "Set QT_MINGW_PREFIX to a Qt 6 built for MinGW-w64")
endif()
# The variables a try_compile project must see too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QT_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${PARIVO_MINGW_TRIPLE} ${QT_MINGW_PREFIX})
set(CMAKE_PREFIX_PATH ${QT_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# moc, rcc and uic from the host's Qt.
set(QT_HOST_PATH /usr CACHE PATH "The host's Qt 6")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH
    "The host Qt's CMake packages")

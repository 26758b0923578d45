# The Windows cross build (cmake/mingw-w64-x86_64.cmake): where the DLLs the
# programs need come from, and Wine as the runner of every test, headless.

# The MinGW runtime DLLs that the programs and Qt's DLLs load.
set(PARIVO_MINGW_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
  endif()
  get_filename_component(path "${path}" REALPATH)
  list(APPEND PARIVO_MINGW_RUNTIME_DLLS "${path}")
endforeach()

get_target_property(PARIVO_QT_CORE_DLL Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(PARIVO_QT_BIN_DIR "${PARIVO_QT_CORE_DLL}" DIRECTORY)
get_filename_component(PARIVO_QT_PLUGIN_DIR "${PARIVO_QT_BIN_DIR}/../plugins" ABSOLUTE)

# Tests run under Wine in a prefix of their own inside the build folder.
find_program(PARIVO_WINE NAMES wine64 wine PATHS /usr/lib/wine REQUIRED)
set(PARIVO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(PARIVO_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH
    "TrueType fonts for the headless tests (fonts-dejavu-core)")
set(PARIVO_WINE_FONTDIR "Z:${PARIVO_FONT_DIR}")
set(dll_dirs ${PARIVO_QT_BIN_DIR})
foreach(dll IN LISTS PARIVO_MINGW_RUNTIME_DLLS)
  get_filename_component(dir "${dll}" DIRECTORY)
  list(APPEND dll_dirs ${dir})
endforeach()
list(REMOVE_DUPLICATES dll_dirs)
list(TRANSFORM dll_dirs PREPEND "Z:")
string(JOIN ";" PARIVO_WINEPATH ${dll_dirs})
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

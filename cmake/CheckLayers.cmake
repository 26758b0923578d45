# Fails when a file includes a header from a library above its own. The
# libraries are layered, lowest first:
#   formats, core  <  pick  <  results  <  storage  <  play  <  ui, cli  <  app
# (formats and core side by side at the bottom, neither including the other).
# Every folder names the folders it may include from; anything else is an
# include against the layers. A library's sub-folders (ui/widgets/, the
# dialogs' reusable widgets) belong to it.
# Run as: cmake -DROOT=<source dir> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

set(allowed_formats formats)
set(allowed_core core)
set(allowed_pick pick core formats)
set(allowed_results results pick core formats)
set(allowed_storage storage results pick core formats)
set(allowed_play play storage results pick core formats)
set(allowed_ui ui play storage results pick core formats)
set(allowed_cli cli play storage results pick core formats)
set(allowed_app app ui cli play storage results pick core formats)
set(libraries formats core pick results storage play ui cli app)

set(violations "")
foreach(library IN LISTS libraries)
  # A library's tests may use no more than the library itself.
  file(GLOB_RECURSE sources
       "${ROOT}/${library}/*.h" "${ROOT}/${library}/*.cpp"
       "${ROOT}/tests/${library}/*.h" "${ROOT}/tests/${library}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" folder "${line}")
      if(NOT folder IN_LIST libraries)
        continue()  # tests' own helpers, reference/, support/
      endif()
      if(NOT folder IN_LIST allowed_${library})
        file(RELATIVE_PATH shown "${ROOT}" "${source}")
        string(STRIP "${line}" line)
        string(JOIN ", " permitted ${allowed_${library}})
        list(APPEND violations "${shown}: ${line} (${library}/ may include only ${permitted})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n" shown)
  message(FATAL_ERROR "Includes against the layers:\n${shown}")
endif()
message(STATUS "Every include follows the layers")

# Fails when a file includes a header from a library above its own. The
# libraries are layered, lowest first:
#   formats, core  <  pick  <  results  <  storage  <  play  <  ui, cli  <  app
# (formats and core side by side at the bottom, neither including the other).
# Every folder names the folders it may include from; anything else is an
# include against the layers. ui/ and cli/ reach the files only through
# play/: neither includes storage/ (their tests may, to set files up and
# read them back). A library's sub-folders (ui/widgets/, the dialogs'
# reusable widgets) belong to it. Inside pick/, play/ and ui/ no two files
# include each other's headers, not even round a circle.
# Run as: cmake -DROOT=<source dir> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

set(allowed_formats formats)
set(allowed_core core)
set(allowed_pick pick core formats)
set(allowed_results results pick core formats)
set(allowed_storage storage results pick core formats)
set(allowed_play play storage results pick core formats)
set(allowed_ui ui play results pick core formats)
set(allowed_cli cli play results pick core formats)
set(allowed_app app ui cli play storage results pick core formats)
# What a library's tests may include beyond the library's own allowance.
set(tests_also_ui storage)
set(tests_also_cli storage)
set(libraries formats core pick results storage play ui cli app)

set(violations "")
foreach(library IN LISTS libraries)
  # A library's tests may use no more than the library itself, but for
  # the files they set up (tests_also_<library>).
  file(GLOB_RECURSE library_sources "${ROOT}/${library}/*.h" "${ROOT}/${library}/*.cpp")
  file(GLOB_RECURSE test_sources "${ROOT}/tests/${library}/*.h" "${ROOT}/tests/${library}/*.cpp")
  foreach(source IN LISTS library_sources test_sources)
    set(permitted_list ${allowed_${library}})
    if(source IN_LIST test_sources)
      list(APPEND permitted_list ${tests_also_${library}})
    endif()
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" folder "${line}")
      if(NOT folder IN_LIST libraries)
        continue()  # tests' own helpers, reference/, support/
      endif()
      if(NOT folder IN_LIST permitted_list)
        file(RELATIVE_PATH shown "${ROOT}" "${source}")
        string(STRIP "${line}" line)
        string(JOIN ", " permitted ${permitted_list})
        list(APPEND violations "${shown}: ${line} (${library}/ may include only ${permitted})")
      endif()
    endforeach()
  endforeach()
endforeach()

# Inside pick/, play/ and ui/ no two files include each other's headers,
# directly or round a circle; a file and its header (x.h, x.cpp) count as
# one. The files that include nothing still in the running are taken away
# until none can go: what is left stands in a circle or includes one.
foreach(library pick play ui)
  file(GLOB_RECURSE sources "${ROOT}/${library}/*.h" "${ROOT}/${library}/*.cpp")
  set(units "")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative "${ROOT}" "${source}")
    string(REGEX REPLACE "\\.(h|cpp)$" "" unit "${relative}")
    string(MAKE_C_IDENTIFIER "${unit}" key)
    list(APPEND units "${unit}")
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"${library}/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\\.h\".*" "\\1" target "${line}")
      if(NOT target STREQUAL unit)
        list(APPEND includes_${key} "${target}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES units)
  set(left ${units})
  set(changed TRUE)
  while(changed)
    set(changed FALSE)
    foreach(unit IN LISTS left)
      string(MAKE_C_IDENTIFIER "${unit}" key)
      set(free TRUE)
      foreach(target IN LISTS includes_${key})
        if(target IN_LIST left)
          set(free FALSE)
          break()
        endif()
      endforeach()
      if(free)
        list(REMOVE_ITEM left "${unit}")
        set(changed TRUE)
      endif()
    endforeach()
  endwhile()
  if(left)
    list(JOIN left ", " shown)
    list(APPEND violations
         "${library}/: files that include each other's headers, or one that does: ${shown}")
  endif()
endforeach()

if(violations)
  list(JOIN violations "\n" shown)
  message(FATAL_ERROR "Includes against the layers:\n${shown}")
endif()
message(STATUS "Every include follows the layers")

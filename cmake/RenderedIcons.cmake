# PNG and ICO icons rendered from the SVGs at build time by the build host's
# renderer (packaging/render_icon.cpp, target parivo_render_icon of a native
# build): a build without Qt Svg, such as the Windows one, cannot render them
# itself.
set(PARIVO_ICON_RENDERER "" CACHE FILEPATH
    "parivo_render_icon built for the build host (build/packaging/parivo_render_icon)")
if(NOT EXISTS "${PARIVO_ICON_RENDERER}")
  message(FATAL_ERROR "Set PARIVO_ICON_RENDERER to parivo_render_icon built for the build host "
                      "(cmake --build build --target parivo_render_icon); make windows does this")
endif()

# Renders svg at the given sizes into output: a PNG for one size, or an ICO
# holding one image per size.
function(parivo_render_icon output svg)
  string(REPLACE ";" "," sizes "${ARGN}")
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${PARIVO_ICON_RENDERER} ${svg} ${sizes} ${output}
    DEPENDS ${svg} ${PARIVO_ICON_RENDERER}
    VERBATIM)
endfunction()

# Renders svg as one PNG per size into icons/<name>/<size>.png and appends
# the resource entries naming them to the variable out_qrc_entries.
function(parivo_icon_pngs out_qrc_entries svg name)
  set(entries "${${out_qrc_entries}}")
  foreach(size IN LISTS ARGN)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${name}/${size}.png)
    parivo_render_icon(${png} ${svg} ${size})
    string(APPEND entries "    <file alias=\"icons/${name}/${size}.png\">${png}</file>\n")
  endforeach()
  set(${out_qrc_entries} "${entries}" PARENT_SCOPE)
endfunction()

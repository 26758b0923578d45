# cmake -DMAKENSIS=makensis -DSTAGE=folder -DVERSION=1.2.3 -DOUTPUT=setup.exe
#       -DICON=parivo.ico -DDESCRIPTION=text -DWORK=folder [-DCOMPRESSOR=zlib]
#       -P make_installer.cmake
# Builds the setup program from installer.nsi for the files in STAGE (what
# cmake --install put there, as in the zip): it lists them for the
# installer to copy and for the uninstaller to remove, one by one, so that
# the uninstaller removes only what the setup installed.
foreach(variable MAKENSIS STAGE VERSION OUTPUT ICON DESCRIPTION WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_installer.cmake needs -D${variable}=...")
  endif()
endforeach()
if(NOT MAKENSIS OR NOT EXISTS "${MAKENSIS}")
  message(FATAL_ERROR "No makensis: install NSIS (Debian's nsis, scripts/install-deps.sh windows)")
endif()
if(NOT VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "The version ${VERSION} is not MAJOR.MINOR.PATCH")
endif()
set(version_quad "${VERSION}.0")
if(NOT EXISTS "${STAGE}/parivo.exe")
  message(FATAL_ERROR "${STAGE} holds no parivo.exe: install the build there first")
endif()

file(GLOB_RECURSE files RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT files)
set(install_lines "")
set(uninstall_lines "")
set(folders "")
set(current_folder "")
foreach(file IN LISTS files)
  if(file MATCHES "[$\"]")
    message(FATAL_ERROR "A staged file's name holds a character NSIS would read: ${file}")
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  string(REPLACE "/" "\\" windows_file "${file}")
  string(REPLACE "/" "\\" windows_folder "${folder}")
  if(NOT folder STREQUAL current_folder)
    set(current_folder "${folder}")
    if(folder STREQUAL "")
      string(APPEND install_lines "SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND install_lines "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
    endif()
    list(APPEND folders "${windows_folder}")
  endif()
  string(APPEND install_lines "File \"${STAGE}/${file}\"\n")
  string(APPEND uninstall_lines "Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()
# Subfolders after their files, the deepest first; RMDir leaves a folder
# that still holds anything, such as a file the user put there.
list(REMOVE_ITEM folders "")
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  string(APPEND uninstall_lines "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/installed_files.nsh" "${install_lines}")
file(WRITE "${WORK}/uninstalled_files.nsh" "${uninstall_lines}")

# A faster compressor than the release's LZMA, for the tests' setups.
set(compressor)
if(COMPRESSOR)
  set(compressor "-DPARIVO_COMPRESSOR=${COMPRESSOR}")
endif()
execute_process(
  COMMAND "${MAKENSIS}" -V2 -NOCD ${compressor}
          "-DPARIVO_VERSION=${VERSION}" "-DPARIVO_VERSION_QUAD=${version_quad}"
          "-DPARIVO_DESCRIPTION=${DESCRIPTION}" "-DPARIVO_ICON=${ICON}"
          "-DPARIVO_FILES=${WORK}/installed_files.nsh"
          "-DPARIVO_UNFILES=${WORK}/uninstalled_files.nsh" "-DPARIVO_OUTFILE=${OUTPUT}"
          "${CMAKE_CURRENT_LIST_DIR}/installer.nsi"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "makensis failed (${result})")
endif()
message(STATUS "Setup program: ${OUTPUT}")

# cmake -DVERSION=1.2.3 -DDESCRIPTION=text -DRELEASE_DIR=folder -P release_files.cmake
# Beside the release files in RELEASE_DIR (the setup program and, once
# make windows-package made it, the zip): SHA256SUMS, which sha256sum -c
# reads, and the winget manifests for this version and this setup program,
# laid out as in winget's manifest repository (manifests/p/Parivo/Parivo/).
foreach(variable VERSION DESCRIPTION RELEASE_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "release_files.cmake needs -D${variable}=...")
  endif()
endforeach()
set(base parivo-${VERSION}-windows-x64)
set(setup ${base}-setup.exe)
if(NOT EXISTS "${RELEASE_DIR}/${setup}")
  message(FATAL_ERROR "No ${RELEASE_DIR}/${setup}")
endif()

set(sums "")
foreach(name ${base}.zip ${setup})
  if(EXISTS "${RELEASE_DIR}/${name}")
    file(SHA256 "${RELEASE_DIR}/${name}" hash)
    string(APPEND sums "${hash}  ${name}\n")
  endif()
endforeach()
file(WRITE "${RELEASE_DIR}/SHA256SUMS" "${sums}")

# The release on GitHub carries the setup program under the same name.
set(INSTALLER_URL "https://github.com/parivo/parivo/releases/download/v${VERSION}/${setup}")
file(SHA256 "${RELEASE_DIR}/${setup}" INSTALLER_SHA256)
string(TOUPPER "${INSTALLER_SHA256}" INSTALLER_SHA256)
set(manifests "${RELEASE_DIR}/winget/manifests/p/Parivo/Parivo/${VERSION}")
file(REMOVE_RECURSE "${RELEASE_DIR}/winget")
foreach(manifest Parivo.Parivo.yaml Parivo.Parivo.installer.yaml Parivo.Parivo.locale.en-US.yaml)
  configure_file("${CMAKE_CURRENT_LIST_DIR}/winget/${manifest}.in" "${manifests}/${manifest}" @ONLY)
endforeach()
message(STATUS "SHA256SUMS and the winget manifests: ${RELEASE_DIR}")

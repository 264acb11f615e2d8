# Run by CPack once it has staged the package's files (CPACK_PRE_BUILD_SCRIPTS):
# adds to the Depends line those dpkg-shlibdeps finds on the libraries that the
# package's ELF files link. CPack's own search
# (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) starts two processes for each of the
# package's thousands of files to ask `file` what it is, which took most of a
# minute; an ELF file is told by its first four bytes here.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(_quillora_staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
file(GLOB_RECURSE _quillora_files LIST_DIRECTORIES false "${_quillora_staged}/*")
set(_quillora_elf_files "")
foreach(_quillora_file IN LISTS _quillora_files)
  if(NOT IS_SYMLINK "${_quillora_file}")
    file(READ "${_quillora_file}" _quillora_magic LIMIT 4 HEX)
    if(_quillora_magic STREQUAL "7f454c46")
      list(APPEND _quillora_elf_files "${_quillora_file}")
    endif()
  endif()
endforeach()
if(NOT _quillora_elf_files)
  message(FATAL_ERROR "The staged package in ${_quillora_staged} holds no ELF file")
endif()

# dpkg-shlibdeps reads debian/control of its working folder; an empty one serves.
set(_quillora_work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(REMOVE_RECURSE "${_quillora_work}")
file(WRITE "${_quillora_work}/debian/control" "")
execute_process(COMMAND dpkg-shlibdeps -O ${_quillora_elf_files}
  WORKING_DIRECTORY "${_quillora_work}"
  OUTPUT_VARIABLE _quillora_output OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_VARIABLE _quillora_error
  RESULT_VARIABLE _quillora_result)
file(REMOVE_RECURSE "${_quillora_work}")
string(REGEX MATCH "shlibs:Depends=([^\n]+)" _quillora_line "${_quillora_output}")
set(_quillora_found "${CMAKE_MATCH_1}")
if(NOT _quillora_result EQUAL 0 OR NOT _quillora_found)
  message(FATAL_ERROR "dpkg-shlibdeps on ${_quillora_elf_files} failed (${_quillora_result}): ${_quillora_error}")
endif()
# After the package's own entries, as CPack's search puts them.
if(CPACK_DEBIAN_PACKAGE_DEPENDS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${_quillora_found}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_quillora_found}")
endif()

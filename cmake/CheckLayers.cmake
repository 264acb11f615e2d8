# Checks that every source file includes only its own folder and the layers
# below it (cmake/LayerRules.cmake). Run as a script:
#
#   cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P cmake/CheckLayers.cmake
#
# It fails, naming each file, line and include that runs up, and writes STAMP
# when every include is in order.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake")

set(_known_folders "")
foreach(_rule IN LISTS QUILLORA_LAYER_RULES)
  string(REGEX REPLACE "=.*" "" _folder "${_rule}")
  list(APPEND _known_folders "${_folder}")
endforeach()

# The layer folder an include names: the longest known folder it starts with,
# or its first component when it names a folder of the tree that is no layer.
function(_layer_of path out)
  set(_best "")
  foreach(_candidate IN LISTS _known_folders)
    string(LENGTH "${_candidate}" _length)
    string(LENGTH "${_best}" _best_length)
    if(path MATCHES "^${_candidate}/" AND _length GREATER _best_length)
      set(_best "${_candidate}")
    endif()
  endforeach()
  if(NOT _best)
    string(REGEX MATCH "^[^/]+" _first "${path}")
    if(EXISTS "${SOURCE_DIR}/${_first}" AND IS_DIRECTORY "${SOURCE_DIR}/${_first}" AND path MATCHES "/")
      set(_best "${_first}")
    endif()
  endif()
  set(${out} "${_best}" PARENT_SCOPE)
endfunction()

set(_faults "")
foreach(_rule IN LISTS QUILLORA_LAYER_RULES)
  string(REGEX REPLACE "=.*" "" _folder "${_rule}")
  string(REGEX REPLACE "^[^=]*=" "" _allowed "${_rule}")
  separate_arguments(_allowed UNIX_COMMAND "${_allowed}")
  list(APPEND _allowed "${_folder}")
  list(JOIN _allowed ", " _allowed_text)
  file(GLOB_RECURSE _files RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/${_folder}/*.h" "${SOURCE_DIR}/${_folder}/*.cpp" "${SOURCE_DIR}/${_folder}/*.h.in")
  foreach(_file IN LISTS _files)
    file(STRINGS "${SOURCE_DIR}/${_file}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(_line IN LISTS _lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" _included "${_line}")
      _layer_of("${_included}" _layer)
      if(_layer AND NOT _layer IN_LIST _allowed)
        list(APPEND _faults "  ${_file} includes \"${_included}\": ${_folder} may include only ${_allowed_text}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_faults)
  list(JOIN _faults "\n" _report)
  message(FATAL_ERROR "An include runs up a layer (the layers are in cmake/LayerRules.cmake):\n${_report}")
endif()
if(STAMP)
  file(WRITE "${STAMP}" "layers in order\n")
endif()

# Every build checks the layers before it compiles a library of ours: a file
# that includes a layer above its own stops the build with the file and the
# include named. The check runs again whenever a source file changes.
include("${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake")
set(_quillora_layer_globs "")
foreach(_quillora_rule IN LISTS QUILLORA_LAYER_RULES)
  string(REGEX REPLACE "=.*" "" _quillora_folder "${_quillora_rule}")
  list(APPEND _quillora_layer_globs
    "${PROJECT_SOURCE_DIR}/${_quillora_folder}/*.h" "${PROJECT_SOURCE_DIR}/${_quillora_folder}/*.cpp")
endforeach()
file(GLOB_RECURSE _quillora_layer_sources CONFIGURE_DEPENDS ${_quillora_layer_globs})
set(QUILLORA_LAYER_STAMP "${CMAKE_BINARY_DIR}/layers-checked.stamp")
add_custom_command(
  OUTPUT "${QUILLORA_LAYER_STAMP}"
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSTAMP=${QUILLORA_LAYER_STAMP}
          -P "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
  DEPENDS ${_quillora_layer_sources} "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
          "${PROJECT_SOURCE_DIR}/cmake/LayerRules.cmake"
  COMMENT "Checking that every include stays within its layer"
  VERBATIM)
add_custom_target(quillora_layers ALL DEPENDS "${QUILLORA_LAYER_STAMP}")
foreach(_quillora_target IN ITEMS quillora_platform quillora_platform_net quillora_platform_sdl quillora_data
        quillora_services quillora_practice quillora_ui quillora_scenes quillora_app)
  add_dependencies(${_quillora_target} quillora_layers)
endforeach()
if(TARGET quillora_quiz)
  add_dependencies(quillora_quiz quillora_layers)
endif()
unset(_quillora_layer_globs)
unset(_quillora_layer_sources)
unset(_quillora_rule)
unset(_quillora_folder)
unset(_quillora_target)

# Each case makes a tree of two files, one including the other, runs the layer
# check on it and looks at its verdict.
cmake_minimum_required(VERSION 3.25)

# name; file; the include it holds; whether the check must pass
set(_cases
  "upward"     "data/Store.h"      "ui/Palette.h"           FAIL
  "from_app"   "ui/TopBar.cpp"     "app/Startup.h"          FAIL
  "sibling"    "practice/Deck.cpp" "quiz/QuizKind.h"        FAIL
  "core_to_sdl" "platform/core/Canvas.h" "platform/sdl/SdlCanvas.h" FAIL
  "downward"   "scenes/quizWord.cpp" "services/AppContext.h" PASS
  "own_folder" "data/Store.cpp"    "data/Store.h"           PASS
  "system"     "ui/TopBar.cpp"     "SDL.h"                  PASS
)
set(_failures "")
while(_cases)
  list(POP_FRONT _cases _name _file _included _verdict)
  set(_tree "${WORK_DIR}/${_name}")
  file(REMOVE_RECURSE "${_tree}")
  file(WRITE "${_tree}/${_file}" "#include \"${_included}\"\n")
  if(_included MATCHES "/")
    file(WRITE "${_tree}/${_included}" "#pragma once\n")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${_tree} -P ${CHECK}
    RESULT_VARIABLE _result ERROR_VARIABLE _output OUTPUT_VARIABLE _ignored)
  if(_verdict STREQUAL "PASS" AND NOT _result EQUAL 0)
    list(APPEND _failures "${_name}: the check refused ${_file} including ${_included}:\n${_output}")
  elseif(_verdict STREQUAL "FAIL")
    string(FIND "${_output}" "${_file} includes \"${_included}\"" _named)
    if(_result EQUAL 0)
      list(APPEND _failures "${_name}: the check let ${_file} include ${_included}")
    elseif(_named EQUAL -1)
      list(APPEND _failures "${_name}: the check failed without naming ${_file} and ${_included}:\n${_output}")
    endif()
  endif()
endwhile()
if(_failures)
  list(JOIN _failures "\n" _report)
  message(FATAL_ERROR "${_report}")
endif()

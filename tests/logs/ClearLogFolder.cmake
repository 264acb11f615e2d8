# Empties the run's log folder before the first test, so that the check after
# the run reads only what this run wrote.
#   cmake -DFOLDER=<folder> -P ClearLogFolder.cmake
if(NOT FOLDER)
  message(FATAL_ERROR "FOLDER is not set")
endif()
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")

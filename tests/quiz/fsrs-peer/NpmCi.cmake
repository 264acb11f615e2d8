# Installs the pinned ts-fsrs into this folder of the build tree from the
# committed lock file: cmake -DNPM=<npm> -P NpmCi.cmake, run in the folder.
if(NOT NPM)
  message(FATAL_ERROR "npm was not found when the build was configured: scripts/install-deps.sh installs it")
endif()
execute_process(COMMAND "${NPM}" ci --no-audit --no-fund
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "npm ci could not install ts-fsrs from the npm registry (exit ${result}): "
    "the scheduler's comparison with ts-fsrs cannot run without it")
endif()

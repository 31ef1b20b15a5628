# cmake -DSOURCE_DIR=... -DOUTPUT=... -DPROJECT_VERSION=... -P BuildVersion.cmake
# Writes OUTPUT, a header with NUVOLAR_BUILD_VERSION: the project's version,
# and the commit it was built from when the sources are a git checkout
# ("1.10 (git bbf0ae7)", "-dirty" after it for uncommitted changes). Run at
# every build; the header is rewritten only when the text changes, so an
# unchanged build compiles nothing again.
set(version "${PROJECT_VERSION}")
find_program(GIT git)
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND ${GIT} -C "${SOURCE_DIR}" describe --always --dirty
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND commit)
    set(version "${version} (git ${commit})")
  endif()
endif()
set(text "#pragma once\n#define NUVOLAR_BUILD_VERSION \"${version}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()

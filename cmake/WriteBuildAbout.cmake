# Writes the about page's header at every build: the revision passed by a release build, else the one
# the git checkout is at (and whether its tracked files are modified). The file is rewritten only when
# its text changes, so a build at the same revision compiles nothing again.
if(REVISION STREQUAL "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse HEAD
      OUTPUT_VARIABLE REVISION OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE revision_status)
    if(NOT revision_status EQUAL 0)
      set(REVISION "")
    endif()
    if(NOT REVISION STREQUAL "")
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
        OUTPUT_VARIABLE changes ERROR_QUIET)
      if(NOT changes STREQUAL "")
        set(DIRTY ON)
      endif()
    endif()
  endif()
endif()
set(ORVIK_GIT_REVISION "${REVISION}")
set(ORVIK_WEBSITE_BASE_URL "${WEBSITE}")
if(DIRTY)
  set(ORVIK_GIT_DIRTY_VALUE true)
else()
  set(ORVIK_GIT_DIRTY_VALUE false)
endif()
configure_file(${INPUT} ${OUTPUT} @ONLY)

# The real program in a virtual X display, and the Windows host sources under mingw-w64.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME host.window_smoke
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24"
            ${CMAKE_CURRENT_SOURCE_DIR}/host/window_smoke_test.sh $<TARGET_FILE:orvik-player>)
  set_tests_properties(host.window_smoke PROPERTIES TIMEOUT 60)
endif()

find_program(MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(MINGW_CXX)
  add_test(NAME host.win32_compiles
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/host/compile_win32.sh ${CMAKE_SOURCE_DIR}/src/host)
endif()

# The real program in a virtual X display, and the Windows host sources under mingw-w64. The scripts
# fail, naming the tool, when one they need is missing.
add_test(NAME host.window_smoke
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/host/window_smoke_test.sh $<TARGET_FILE:orvik-player>)
set_tests_properties(host.window_smoke PROPERTIES TIMEOUT 60)

add_test(NAME host.win32_compiles
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/host/compile_win32.sh ${CMAKE_SOURCE_DIR}/src/host)

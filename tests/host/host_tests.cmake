# The real program in a virtual X display, and the Windows host sources under mingw-w64. The scripts
# fail, naming the tool, when one they need is missing.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
add_executable(orvik-close-window ${CMAKE_CURRENT_SOURCE_DIR}/host/close_window.c)
target_link_libraries(orvik-close-window PRIVATE PkgConfig::XCB)
set_target_properties(orvik-close-window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

add_test(NAME host.window_smoke
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/host/window_smoke_test.sh $<TARGET_FILE:orvik-player>)
set_tests_properties(host.window_smoke PROPERTIES TIMEOUT 60)

add_test(NAME host.clean_stop
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/host/clean_stop_test.sh $<TARGET_FILE:orvik-player>
          $<TARGET_FILE:orvik-close-window>)
set_tests_properties(host.clean_stop PROPERTIES TIMEOUT 240)

add_test(NAME host.win32_compiles
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/host/compile_win32.sh ${CMAKE_SOURCE_DIR}/src/host)

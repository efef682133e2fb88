# Helper programs of the playlist tests.

# A player refreshing one source that a test kills at a chosen row write, to see the next start find
# the old catalogue or the new one, whole.
add_executable(orvik-refresh-kill-child ${CMAKE_CURRENT_LIST_DIR}/playlist/data/import/refresh_kill_child.cpp)
target_include_directories(orvik-refresh-kill-child PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../support)
target_link_libraries(orvik-refresh-kill-child PRIVATE app PkgConfig::SQLITE3)
add_dependencies(orvik_tests orvik-refresh-kill-child)

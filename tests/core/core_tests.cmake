# Helper programs of the core tests.

# A bulk load that a test kills halfway, to see the file heal when it opens again.
add_executable(orvik-bulk-load-child ${CMAKE_CURRENT_LIST_DIR}/database/bulk_load_child.cpp)
target_include_directories(orvik-bulk-load-child PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../support)
target_link_libraries(orvik-bulk-load-child PRIVATE app)
add_dependencies(orvik_tests orvik-bulk-load-child)

# Helper programs of the tools' tests.

# A program that starts a development backend and waits to be killed, to show the backend ends with it.
add_executable(orvik-backend-holder-child ${CMAKE_CURRENT_LIST_DIR}/dev_backend/backend_holder_child.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/dev_backend_process.cpp)
target_include_directories(orvik-backend-holder-child PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../support ${ORVIK_TEST_LOCATIONS_DIR})
target_link_libraries(orvik-backend-holder-child PRIVATE Qt6::Core)
add_dependencies(orvik-backend-holder-child orvik-dev-backend)
add_dependencies(orvik_tests orvik-backend-holder-child)

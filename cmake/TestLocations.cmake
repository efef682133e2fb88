# The paths of this build that tests and benchmarks use live in a generated header rather than on the
# command lines, so a compiled test file does not depend on where the checkout lies and ccache can share
# it between checkouts.
set(ORVIK_TEST_LOCATIONS_DIR ${CMAKE_BINARY_DIR}/tests/generated)
file(GENERATE OUTPUT ${ORVIK_TEST_LOCATIONS_DIR}/test_locations.h CONTENT "#pragma once
#define ORVIK_TEST_DATA_DIR \"${CMAKE_SOURCE_DIR}/tests\"
#define ORVIK_BUILD_DIR \"${CMAKE_BINARY_DIR}\"
#define ORVIK_DEV_BACKEND_PROGRAM \"$<TARGET_FILE:orvik-dev-backend>\"
#define ORVIK_BULK_LOAD_CHILD \"$<TARGET_FILE:orvik-bulk-load-child>\"
#define ORVIK_BACKEND_HOLDER_CHILD \"$<TARGET_FILE:orvik-backend-holder-child>\"
")

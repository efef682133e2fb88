# The sanitizer build's test helper: see keep_libraries_loaded.c. It is built without sanitizers, since
# scripts/test preloads it into every program the tests start, instrumented or not. The ThreadSanitizer
# build links the same code into every program instead, so it needs no helper (and the helper, linked
# with it too, would define dlclose twice).
if(ORVIK_SANITIZE AND NOT ORVIK_SANITIZE STREQUAL "thread")
  add_library(orvik_keep_libraries_loaded SHARED ${CMAKE_CURRENT_SOURCE_DIR}/sanitizers/keep_libraries_loaded.c)
  target_compile_options(orvik_keep_libraries_loaded PRIVATE -fno-sanitize=all)
  target_link_options(orvik_keep_libraries_loaded PRIVATE -fno-sanitize=all)
  set_target_properties(orvik_keep_libraries_loaded PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/sanitizers)
endif()

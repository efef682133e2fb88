# ORVIK_SANITIZE=ON builds every target with AddressSanitizer and UndefinedBehaviorSanitizer; undefined
# behaviour stops the program like a memory fault does, so a test that meets either fails.
# `SANITIZE=1 scripts/test` uses it, with the run-time options and leak suppressions of tests/sanitizers/.
# ORVIK_SANITIZE=thread builds with ThreadSanitizer instead, in a build folder of its own, to look for a
# data race behind a test that fails only now and then. Qt's libraries carry no instrumentation, so a
# report whose stacks run only through Qt says nothing about our code: tests/sanitizers/threads.supp
# names those, so that a report of ours stands out.
set(ORVIK_SANITIZE OFF CACHE STRING "OFF, ON (AddressSanitizer and UndefinedBehaviorSanitizer) or thread (ThreadSanitizer)")
set_property(CACHE ORVIK_SANITIZE PROPERTY STRINGS OFF ON thread)
# ORVIK_FUZZ adds the libFuzzer programs of fuzz/: clang only, on a sanitizer build whose code carries
# the coverage that guides the fuzzer.
option(ORVIK_FUZZ "Build the libFuzzer targets of fuzz/ (clang; implies ORVIK_SANITIZE)" OFF)
if(ORVIK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORVIK_FUZZ needs clang (scripts/setup installs it)")
  endif()
  set(ORVIK_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(ORVIK_SANITIZE)
  # Line tables are all a report's stack needs; full debug information and -O2 would double the build.
  set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")
endif()
if(ORVIK_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  # Every program carries its run-time options and keeps its libraries loaded, so that a suppression
  # naming a library still holds once the library is closed (tests/sanitizers/thread_runtime.c).
  add_library(orvik_thread_runtime OBJECT ${CMAKE_SOURCE_DIR}/tests/sanitizers/thread_runtime.c
    ${CMAKE_SOURCE_DIR}/tests/sanitizers/keep_libraries_loaded.c)
  target_compile_definitions(orvik_thread_runtime PRIVATE
    ORVIK_THREAD_SUPPRESSIONS="${CMAKE_SOURCE_DIR}/tests/sanitizers/threads.supp")
  link_libraries(orvik_thread_runtime)
elseif(ORVIK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # clang 14's indirect-call type check ("function") cannot be emitted for the split parts of a
  # coroutine: the compiler stops with "Cannot represent a difference across sections".
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-fno-sanitize=function)
  endif()
endif()

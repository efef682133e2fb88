# clang 14 is the default compiler: GCC 12 destroys some prvalue arguments of coroutine calls twice.
# Another compiler is chosen as usual, on a new build folder: CC=gcc CXX=g++ or -DCMAKE_CXX_COMPILER=...
# Included before project(), where the compilers are picked.
if(NOT DEFINED CMAKE_CXX_COMPILER AND NOT DEFINED ENV{CXX})
  find_program(ORVIK_CLANG_CXX NAMES clang++-14 clang++)
  if(ORVIK_CLANG_CXX)
    set(CMAKE_CXX_COMPILER ${ORVIK_CLANG_CXX})
  else()
    message(STATUS "clang++ not found (scripts/setup installs it): building with the system's C++ compiler")
  endif()
endif()
if(NOT DEFINED CMAKE_C_COMPILER AND NOT DEFINED ENV{CC})
  find_program(ORVIK_CLANG_C NAMES clang-14 clang)
  if(ORVIK_CLANG_C)
    set(CMAKE_C_COMPILER ${ORVIK_CLANG_C})
  endif()
endif()

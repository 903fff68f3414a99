# The build presets, checked where none of them is built by hand: every preset must parse
# (CMake refuses a schema newer than its own), and the macOS release preset, which no Linux
# build uses, must still configure the application alone without turning warnings into
# errors, which a newer Apple clang would break.
# cmake -DSOURCE_DIR=<checkout> -DBINARY_DIR=<scratch folder> -DCOMPILER=<c++> -P presets_check.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --list-presets=all WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE listed OUTPUT_QUIET)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "CMakePresets.json does not parse")
endif()

file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --preset mac-release -B ${BINARY_DIR} -DCMAKE_CXX_COMPILER=${COMPILER}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE configured OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the mac-release preset does not configure:\n${errors}")
endif()
load_cache(${BINARY_DIR} READ_WITH_PREFIX mac_ CMAKE_OSX_ARCHITECTURES CMAKE_COMPILE_WARNING_AS_ERROR ZAZO_BUILD_TESTS)
if(NOT mac_CMAKE_OSX_ARCHITECTURES STREQUAL "arm64;x86_64" OR mac_CMAKE_COMPILE_WARNING_AS_ERROR OR mac_ZAZO_BUILD_TESTS)
  message(FATAL_ERROR "mac-release: architectures '${mac_CMAKE_OSX_ARCHITECTURES}', warnings as errors "
                      "'${mac_CMAKE_COMPILE_WARNING_AS_ERROR}', tests '${mac_ZAZO_BUILD_TESTS}'")
endif()
file(REMOVE_RECURSE ${BINARY_DIR})

# Shared helpers for the project's folders.

set(LF_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# g++ 12 at -O3 reports a false -Wrestrict inside std::string's operator+ (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND LF_WARNINGS -Wno-restrict)
endif()
if(LF_WERROR)
  list(APPEND LF_WARNINGS -Werror)
endif()
set(LF_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

function(lf_apply_common_options target)
  target_compile_options(${target} PRIVATE ${LF_WARNINGS})
  if(LF_SANITIZE)
    target_compile_options(${target} PRIVATE ${LF_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${LF_SANITIZER_FLAGS})
  endif()
endfunction()

# Adds every immediate sub-folder of DIR that has a CMakeLists.txt, in name order.
function(lf_add_child_directories dir)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}/${dir}" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    set(path "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}")
    if(IS_DIRECTORY "${path}" AND EXISTS "${path}/CMakeLists.txt")
      add_subdirectory("${dir}/${child}")
    endif()
  endforeach()
endfunction()

# lf_library(NAME lf_x SOURCES a.cpp ... DEPS lf_y ... [PRIVATE_DEPS ...])
# A folder's library; headers are included as "folder/path/File.h" from src/.
function(lf_library)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
    target_include_directories(${ARG_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    lf_apply_common_options(${ARG_NAME})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# lf_executable(NAME x SOURCES ... DEPS ...): a program, written to build/<preset>/bin.
function(lf_executable)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS})
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
  lf_apply_common_options(${ARG_NAME})
endfunction()

# lf_test(NAME x_tests SOURCES ... DEPS ...): a GoogleTest program whose cases ctest runs
# one by one. Tests run headless (SDL's dummy drivers) and know where the sources, the built
# assets and the starter story's assets (tests/fixtures) are.
function(lf_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Header-only helpers of tests/support ("support/TempDirectory.h") need no library.
  target_include_directories(${ARG_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${ARG_NAME} PRIVATE
    LF_SOURCE_DIR="${PROJECT_SOURCE_DIR}" LF_ASSETS_DIR="${LF_ASSETS_DIR}"
    LF_FIXTURE_ASSETS_DIR="${LF_FIXTURE_ASSETS_DIR}" LF_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tests")
  lf_apply_common_options(${ARG_NAME})
  # The environment goes in through a launcher: gtest_discover_tests splits a list-valued
  # ENVIRONMENT property and keeps only its first entry.
  set_target_properties(${ARG_NAME} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 600)
endfunction()

# lf_bench(NAME x_bench SOURCES ... DEPS ...): a Google Benchmark program run by `make bench`.
function(lf_bench)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${ARG_NAME} PRIVATE
    LF_SOURCE_DIR="${PROJECT_SOURCE_DIR}" LF_ASSETS_DIR="${LF_ASSETS_DIR}")
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bench")
  lf_apply_common_options(${ARG_NAME})
endfunction()

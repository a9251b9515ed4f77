# Shared helpers: every library and test target gets the same warnings and include root.

function(spell_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # g++ 12 (GCC bug 105329) reports an overlapping copy inside libstdc++ for `"text" + std::string`
  # once inlined in an optimised build: a false -Wrestrict in every file that builds strings that way.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
  endif()
  if(SPELL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# spell_module(<target> DIR <folder> [DEPS ...] [PRIVATE_DEPS ...])
# A static library made of every .cpp in the folder (recursively).
function(spell_module target)
  cmake_parse_arguments(M "" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(NOT srcs)
    message(FATAL_ERROR "spell_module(${target}): no .cpp files in ${M_DIR}")
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  spell_warnings(${target})
endfunction()

# spell_test(<target> DIR <folder> DEPS ...)
# One GoogleTest program per test folder, registered test by test with ctest.
function(spell_test target)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT srcs)
    message(FATAL_ERROR "spell_test(${target}): no .cpp files in ${T_DIR}")
  endif()
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE SPELL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  spell_warnings(${target})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

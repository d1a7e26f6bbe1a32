# Shared build settings and the helpers every library and test folder uses.

add_library(games_options INTERFACE)
target_compile_options(games_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion
  -Wimplicit-fallthrough -Wno-missing-field-initializers)
# Optimising, GCC 12 reports these from standard-library code inlined into ours (std::function,
# std::string and vector moves): false positives, no place to act on them. The sanitizer build
# checks null dereferences and bounds at run time instead.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(games_options INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-Wno-null-dereference -Wno-restrict -Wno-array-bounds>)
endif()
if(GAMES_WERROR)
  target_compile_options(games_options INTERFACE -Werror)
endif()
if(GAMES_SANITIZE)
  target_compile_options(games_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(games_options INTERFACE -fsanitize=address,undefined)
endif()
if(GAMES_FUZZ)
  # Coverage for libFuzzer in every library; the targets link the fuzzer's main. Clang's
  # double-promotion warning also flags float arguments to double parameters, which the tree
  # (checked with GCC) uses freely.
  target_compile_options(games_options INTERFACE -fsanitize=fuzzer-no-link -Wno-double-promotion)
endif()
target_include_directories(games_options INTERFACE ${PROJECT_SOURCE_DIR})

# games_library(NAME DIR <folder> [DEPS ...]): one static library from every .cpp below <folder>.
function(games_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${ARG_DIR}/*.h)
  # A sub-folder with a CMakeLists.txt of its own is a target of its own.
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${ARG_DIR}/*/CMakeLists.txt)
  foreach(list_file ${own_lists})
    get_filename_component(sub ${list_file} DIRECTORY)
    foreach(kind sources headers)
      set(kept)
      foreach(f ${${kind}})
        string(FIND "${f}" "${sub}/" at)
        if(NOT at EQUAL 0)
          list(APPEND kept ${f})
        endif()
      endforeach()
      set(${kind} ${kept})
    endforeach()
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_link_libraries(${name} PUBLIC games_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE games_options ${ARG_DEPS})
  endif()
endfunction()

# games_tests(NAME DIR <folder> DEPS ...): one GoogleTest executable from every .cpp below <folder>.
function(games_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} games_test_support GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/GameFolders.cmake)

# Shared warning, sanitizer and test settings for every target of the project.

# lld links a test program five times faster than the system's default linker.
find_program(BUS_LLD ld.lld)
if(BUS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# bus_target_options(TARGET [PCH OWNER]): the warnings, and the precompiled header the target reuses
# (bus_pch unless OWNER names another; see PrecompiledHeaders.cmake).
function(bus_target_options target)
  cmake_parse_arguments(ARG "" "PCH" "" ${ARGN})
  if(NOT ARG_PCH)
    set(ARG_PCH bus_pch)
  endif()
  if(TARGET ${ARG_PCH} AND NOT ARG_PCH STREQUAL target)
    target_precompile_headers(${target} REUSE_FROM ${ARG_PCH})
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # In a unity build every source is an included file, where GCC takes a coroutine's frame or a member of
  # a file-local type for an ODR hazard of a header; each file is still its own unit of meaning.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  if(BUS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# BUS_SANITIZED tells the code that AddressSanitizer watches the run (clang has no macro of its own for it).
if(BUS_FUZZ)
  # Every library is instrumented for coverage; only the harnesses link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(BUS_SANITIZED)
endif()

if(BUS_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Every test executable labelled "threads" (it crosses threads: the audio device, an SDK's callbacks) is a
# part of this target, which the tsan preset builds and runs alone.
if(BUS_TESTS)
  add_custom_target(threads_tests)
endif()

if(BUS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(BUS_SANITIZED)
endif()

# bus_add_library(NAME SOURCES ... DEPS ...): a static library rooted at src/ for includes.
function(bus_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  bus_target_options(${name})
endfunction()

# bus_add_test(NAME SOURCES ... DEPS ... [LABELS ...]): one GoogleTest executable, each case a ctest test
# with those labels. LABELS threads (its tests cross threads) puts it in the tsan preset's run as well.
function(bus_add_test name)
  if(NOT BUS_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  bus_target_options(${name} PCH bus_test_pch)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES TIMEOUT 120
    DISCOVERY_TIMEOUT 60)
  if(ARG_LABELS)
    # gtest_discover_tests hands on a single label, so the labels are given once ctest knows the tests.
    set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
    file(WRITE ${labels_file}
         "if(DEFINED ${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${ARG_LABELS}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
  endif()
  if("threads" IN_LIST ARG_LABELS)
    add_dependencies(threads_tests ${name})
  endif()
endfunction()

# bus_add_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program; not run by ctest.
function(bus_add_bench name)
  if(NOT BUS_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  bus_target_options(${name})
endfunction()

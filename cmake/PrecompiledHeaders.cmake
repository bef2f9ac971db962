# Two precompiled headers serve the whole project: one for the libraries and programs, one for the
# tests (the same plus GoogleTest). Every target reuses one of them rather than precompiling its own,
# since a unity build leaves most targets a single unit, where a header of its own would save nothing.
# They hold what most units include: the standard library, JSON (three seconds a unit to parse alone)
# and the engine's core headers. Turned off, a build shows a file that leans on these headers for an
# include of its own.
option(BUS_PCH "Compile every target against the project's two precompiled headers" ON)

set(BUS_PCH_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstring> <filesystem> <fstream> <functional>
  <limits> <map> <memory> <numbers> <optional> <set> <sstream> <string> <string_view> <utility>
  <vector> <nlohmann/json.hpp>
  [["platform/core/engine.h"]] [["platform/core/math.h"]] [["platform/services/log.h"]])

if(BUS_PCH)
  # ccache caches a unit built against a precompiled header only when told that the header's macros and
  # time stamps may be ignored; the developer's own sloppiness settings are kept beside these.
  if(CCACHE_PROGRAM)
    execute_process(COMMAND ${CCACHE_PROGRAM} --get-config sloppiness
                    OUTPUT_VARIABLE sloppiness OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REPLACE " " "" sloppiness "${sloppiness}")
    list(APPEND sloppiness pch_defines time_macros)
    string(REPLACE ";" "," sloppiness "${sloppiness}")
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env "CCACHE_SLOPPINESS=${sloppiness}" ${CCACHE_PROGRAM})
  endif()

  # A target that owns a header is built with the same options as the targets that reuse it, or the
  # compiler refuses the header (-Winvalid-pch, an error under BUS_WERROR).
  function(bus_pch_owner name)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} PRIVATE ${BUS_PCH_HEADERS})
    bus_target_options(${name} PCH ${name})
  endfunction()

  bus_pch_owner(bus_pch nlohmann_json::nlohmann_json)
  if(BUS_TESTS)
    bus_pch_owner(bus_test_pch nlohmann_json::nlohmann_json GTest::gtest)
    target_precompile_headers(bus_test_pch PRIVATE <gtest/gtest.h>)
  endif()
endif()

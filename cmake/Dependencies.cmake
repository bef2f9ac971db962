# Every outside library comes from a Debian package (scripts/install-deps); nothing is downloaded here.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
# SQLite is linked in whole: as a shared library it is a fifth of the symbols the loader looks up at
# every start (1600, all bound at once). libsqlite3-dev ships the static library beside the shared one.
find_library(BUS_SQLITE3_STATIC NAMES libsqlite3.a)
if(BUS_SQLITE3_STATIC)
  set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${BUS_SQLITE3_STATIC}")
  set_property(TARGET SQLite::SQLite3 APPEND PROPERTY INTERFACE_LINK_LIBRARIES Threads::Threads ${CMAKE_DL_LIBS} m)
endif()
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)

# SDL asks for _REENTRANT, which glibc ignores under g++ (it defines _GNU_SOURCE); left out so that the
# window's code can share the precompiled header, which the compiler refuses where a macro differs.
get_target_property(sdl_options PkgConfig::SDL2 INTERFACE_COMPILE_OPTIONS)
if(sdl_options)
  list(REMOVE_ITEM sdl_options -D_REENTRANT)
  set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_COMPILE_OPTIONS "${sdl_options}")
endif()

# Outside headers are system headers: their warnings are not ours to fix.
foreach(dep PkgConfig::BULLET PkgConfig::SDL2 PkgConfig::IMGUI PkgConfig::STB PkgConfig::PNG)
  get_target_property(dirs ${dep} INTERFACE_INCLUDE_DIRECTORIES)
  if(dirs)
    set_target_properties(${dep} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
  endif()
endforeach()

if(BUS_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(BUS_BENCH)
  find_package(benchmark REQUIRED)
endif()

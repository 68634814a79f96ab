# Finds raylib 6.0 or later and exposes it as the target kelvaro::raylib.
# Looks in the project-local prefix that scripts/bootstrap fills (.deps/) first,
# then system-wide through CMake's package config, then through pkg-config.
# The browser build takes the web raylib of .deps-web/ (scripts/bootstrap web),
# whose package carries emscripten's link options (GLFW, WebGL 2).

add_library(kelvaro_raylib INTERFACE)
add_library(kelvaro::raylib ALIAS kelvaro_raylib)

if(EMSCRIPTEN)
  list(PREPEND CMAKE_PREFIX_PATH "${CMAKE_SOURCE_DIR}/.deps-web")
  find_package(raylib 6.0 CONFIG QUIET)
  if(NOT raylib_FOUND)
    message(FATAL_ERROR "raylib 6.0 for the browser was not found; run scripts/bootstrap web to build it.")
  endif()
  target_link_libraries(kelvaro_raylib INTERFACE raylib)
  return()
endif()

list(PREPEND CMAKE_PREFIX_PATH "${CMAKE_SOURCE_DIR}/.deps")

set(KELVARO_RAYLIB_HINT "raylib 6.0 or later was not found; run scripts/bootstrap to install it.")

find_package(OpenGL REQUIRED)
find_package(Threads REQUIRED)

find_package(raylib 6.0 CONFIG QUIET)
if(raylib_FOUND)
  get_target_property(_raylib_type raylib TYPE)
  target_link_libraries(kelvaro_raylib INTERFACE raylib)
  if(_raylib_type STREQUAL "STATIC_LIBRARY")
    # A static raylib built against an external GLFW does not record it.
    find_package(glfw3 3.4 CONFIG QUIET)
    if(TARGET glfw)
      target_link_libraries(kelvaro_raylib INTERFACE glfw)
    endif()
  endif()
else()
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(RAYLIB QUIET IMPORTED_TARGET raylib>=6.0)
  endif()
  if(NOT RAYLIB_FOUND)
    message(FATAL_ERROR "${KELVARO_RAYLIB_HINT}")
  endif()
  target_link_libraries(kelvaro_raylib INTERFACE PkgConfig::RAYLIB)
endif()
target_link_libraries(kelvaro_raylib INTERFACE OpenGL::GL Threads::Threads ${CMAKE_DL_LIBS} m)

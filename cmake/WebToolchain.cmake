# The browser build's toolchain (preset web): emscripten's own toolchain file,
# found through em-config. Packages may come from the host as well as from
# emscripten's sysroot: the header-only nlohmann-json and the web raylib in
# .deps-web/ (cmake/Raylib.cmake) live there.

execute_process(COMMAND em-config EMSCRIPTEN_ROOT
  OUTPUT_VARIABLE KELVARO_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE KELVARO_EM_CONFIG_STATUS)
if(NOT KELVARO_EM_CONFIG_STATUS EQUAL 0)
  message(FATAL_ERROR "emscripten was not found; run scripts/bootstrap web to install it.")
endif()

set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
include("${KELVARO_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# emcc's JavaScript passes load Debian's node modules (acorn), which a node
# that is not Debian's only finds through NODE_PATH.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): adds to the .deb's
# dependencies the libraries the game opens at run time instead of linking
# them, which dpkg-shlibdeps cannot see: GLFW's OpenGL and X extensions and
# raylib's sound output. A library counts only when the binary names it, and
# its package is the one that installed it on the building machine.

if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

# GLFW's alternatives it only tries (EGL, GLES, OSMesa, Vulkan) are left out.
set(_kelvaro_opened
  libGL.so.1 libX11.so.6 libXrandr.so.2 libXinerama.so.1 libXcursor.so.1 libXi.so.6 libXext.so.6
  libXrender.so.1 libasound.so.2)

file(STRINGS "${CPACK_KELVARO_GAME_BINARY}" _kelvaro_names REGEX "^lib[A-Za-z0-9_.+-]+\\.so\\.[0-9]+$")
# Linked ones are dpkg-shlibdeps's, with their version bounds.
execute_process(COMMAND objdump -p "${CPACK_KELVARO_GAME_BINARY}" OUTPUT_VARIABLE _kelvaro_dynamic)
string(REGEX MATCHALL "NEEDED +[^\n]+" _kelvaro_linked "${_kelvaro_dynamic}")
list(TRANSFORM _kelvaro_linked REPLACE "NEEDED +" "")
set(_kelvaro_packages)
foreach(soname IN LISTS _kelvaro_opened)
  list(FIND _kelvaro_names ${soname} _named)
  list(FIND _kelvaro_linked ${soname} _linked)
  if(_named EQUAL -1 OR NOT _linked EQUAL -1)
    continue()
  endif()
  execute_process(COMMAND dpkg-query -S "*/${soname}" OUTPUT_VARIABLE _owners RESULT_VARIABLE _status ERROR_QUIET)
  # "libgl1:amd64: /usr/lib/x86_64-linux-gnu/libGL.so.1", one line per owner
  string(REGEX MATCH "(^|\n)([a-z0-9.+-]+)(:[a-z0-9]+)?[:,][^\n]*/${soname}(\n|$)" _line "${_owners}")
  if(NOT _status EQUAL 0 OR NOT CMAKE_MATCH_2)
    message(FATAL_ERROR "No installed package provides ${soname}, which the game opens at run time")
  endif()
  list(APPEND _kelvaro_packages ${CMAKE_MATCH_2})
endforeach()
list(REMOVE_DUPLICATES _kelvaro_packages)
list(JOIN _kelvaro_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

# Installing and packaging the game for Linux. `cmake --install build/release
# --prefix P` lays it out as:
#
#   P/bin/kelvaro-tennis           the command: a launcher that keeps saves in the
#                                  player's data directory, then runs the binary
#   P/libexec/kelvaro-tennis       the game binary
#   P/share/kelvaro-tennis/assets  everything generated under assets/ (the game
#                                  finds it from the binary, options.cpp)
#   P/share/applications/kelvaro-tennis.desktop, P/share/metainfo/org.kelvaro.tennis.metainfo.xml
#   P/share/mime/packages/kelvaro-tennis.xml      the replay file's MIME type
#   P/share/icons/hicolor/256x256/apps/kelvaro-tennis.png
#   P/share/doc/kelvaro-tennis/LICENSE-OFL.txt   the font's licence
#
# `cpack -G DEB` in the build tree packs the same under /usr, with the
# libraries the binary links (dpkg-shlibdeps) and opens at run time
# (cmake/DebianRuntime.cmake) as its dependencies.

install(TARGETS kelvaro-tennis RUNTIME DESTINATION libexec)
install(PROGRAMS packaging/launcher.sh DESTINATION bin RENAME kelvaro-tennis)
install(DIRECTORY ${KELVARO_ASSETS}/ DESTINATION share/kelvaro-tennis/assets)
install(FILES ${KELVARO_FONT_LICENCE} DESTINATION share/doc/kelvaro-tennis)
install(FILES packaging/kelvaro-tennis.desktop DESTINATION share/applications)
install(FILES packaging/kelvaro-tennis.xml DESTINATION share/mime/packages)
install(FILES packaging/org.kelvaro.tennis.metainfo.xml DESTINATION share/metainfo)
install(FILES ${KELVARO_ICON} DESTINATION share/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME kelvaro-tennis)
set(CPACK_PACKAGE_VENDOR "The Kelvaro Tennis developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade tennis against a computer rival on an island court")
set(CPACK_PACKAGE_DESCRIPTION
  "One player against a computer rival on a small island court, drawn in 3D under a
bilingual English / Simplified Chinese HUD: quick matches at three levels, the
three-round Island Cup, gamepads with rumble or the keyboard, and a career record.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Kelvaro Tennis developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_KELVARO_GAME_BINARY ${CMAKE_BINARY_DIR}/kelvaro-tennis)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/DebianRuntime.cmake)
include(CPack)

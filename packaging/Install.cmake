# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it:
#
#   bin/tolvane, bin/tolvane-save         the programs (the package puts them in /usr/games)
#   share/tolvane/...                     the game's data (assets/); the game finds it from its
#                                         own executable, so the prefix may be anywhere
#   share/applications/tolvane.desktop    the menu entry
#   share/icons/hicolor/.../tolvane.*     its icon
#   share/man/man6/tolvane*.6.gz          the manual pages, written from the programs' --help
#
#   cmake --install build/release --prefix ~/.local
#   cpack --config build/release/CPackConfig.cmake -B build/package     (scripts/package)

if(ANDROID)
  return()  # a phone's package is made by Gradle (docs/android.md)
endif()

install(TARGETS tolvane tolvane-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvane)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/linux/tolvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/linux/tolvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/linux/tolvane.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${TOLVANE_MANUAL_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The package's changelog names its version and its maintainer: the project's version must have
# an entry there, and the maintainer is the one who signed the latest.
set(TOLVANE_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TOLVANE_CHANGELOG})
file(STRINGS ${TOLVANE_CHANGELOG} TOLVANE_CHANGELOG_TOP LIMIT_COUNT 1)
file(STRINGS ${TOLVANE_CHANGELOG} TOLVANE_CHANGELOG_SIGNED REGEX "^ -- " LIMIT_COUNT 1)
if(NOT TOLVANE_CHANGELOG_TOP MATCHES "^tolvane \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog: its latest entry is '${TOLVANE_CHANGELOG_TOP}', "
                      "but the project is version ${PROJECT_VERSION}: add an entry for it")
endif()
string(REGEX REPLACE "^ -- (.*>)  .*$" "\\1" TOLVANE_PACKAGE_MAINTAINER "${TOLVANE_CHANGELOG_SIGNED}")
set(TOLVANE_PACKAGE_DOCUMENTS ${PROJECT_BINARY_DIR}/package-documents)
file(MAKE_DIRECTORY ${TOLVANE_PACKAGE_DOCUMENTS})
# Debian keeps a package's changelog compressed (gzip without a name or time, so that the same
# changelog always makes the same file).
add_custom_command(OUTPUT ${TOLVANE_PACKAGE_DOCUMENTS}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${TOLVANE_CHANGELOG} ${TOLVANE_PACKAGE_DOCUMENTS}/changelog
  COMMAND gzip -9nf ${TOLVANE_PACKAGE_DOCUMENTS}/changelog
  DEPENDS ${TOLVANE_CHANGELOG} VERBATIM)
add_custom_target(tolvane_changelog ALL DEPENDS ${TOLVANE_PACKAGE_DOCUMENTS}/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${TOLVANE_PACKAGE_DOCUMENTS}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolvane)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR "Tolvane")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle tower-defence game")
set(CPACK_PACKAGE_DESCRIPTION "A tower stands in the middle of a round battlefield and zombies walk
in from a ring, and the soldiers, turrets and commander on the tower shoot
them automatically. Kills pay money, money buys and merges soldiers, and
four waves make a day.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TOLVANE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link come from dpkg-shlibdeps. What they load by name at run time is
# named here: OpenGL for a window (libgl1), EGL for a screenshot without a display (libegl1),
# OpenGL ES for --gles (libgles2), Mesa's drivers behind them (libgl1-mesa-dri, which also draws
# where there is no graphics card), and the fonts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, fonts-material-design-icons-iconfont, libgl1, libegl1, libgles2, libgl1-mesa-dri")
# Debian keeps games' programs in /usr/games; `cmake --install` keeps bin/, so that a prefix such
# as ~/.local has them on the PATH. The game finds its data the same way from either.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/GamesFolder.cmake)
include(CPack)

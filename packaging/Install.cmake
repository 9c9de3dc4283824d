# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it:
#
#   bin/tolvane, bin/tolvane-save
#   share/tolvane/...                     the game's data (assets/); the game finds it from its
#                                         own executable, so the prefix may be anywhere
#   share/applications/tolvane.desktop    the menu entry
#   share/icons/hicolor/.../tolvane.*     its icon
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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR "Tolvane")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle tower-defence game")
set(CPACK_PACKAGE_DESCRIPTION "A tower stands in the middle of a round battlefield and zombies walk in \
from a ring, and the soldiers, turrets and commander on the tower shoot them automatically. Kills pay \
money, money buys and merges soldiers, and four waves make a day.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tolvane developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link come from dpkg-shlibdeps; what they load by name at run time
# (OpenGL through SDL and libepoxy, the fonts) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-material-design-icons-iconfont, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)

# cmake --install: the game under the usual prefix layout.
#   games/cobblewick                     the game (CMAKE_INSTALL_BINDIR)
#   share/cobblewick/res/                what it loads; the fonts are links to the
#                                        system's font files (fonts-mplus, fonts-vlgothic)
#   share/applications/, share/metainfo/, share/icons/hicolor/   the menu entry,
#                                        the software centre's page and the icon
#   share/man/man6/, share/doc/cobblewick/   the manual page, copyright and changelog
# The installed binary finds share/cobblewick from its own folder, so a
# staging copy (DESTDIR) or a moved tree works as well as the real place.
# cpack -G DEB makes a Debian package of the same files.

set(COBBLEWICK_APP_ID "org.cobblewick.cobblewick")
set(COBBLEWICK_HOMEPAGE_URL "" CACHE STRING
  "The game's web page, for the software centre and the Debian package (none when empty)")
set(COBBLEWICK_SCREENSHOT_URL "" CACHE STRING
  "Address of a picture of the title screen (640x1136 PNG) the software centre shows (none when empty)")
set(COBBLEWICK_MAINTAINER "Cobblewick maintainers <maintainers@cobblewick.example>" CACHE STRING
  "Who answers for the Debian package")
set(COBBLEWICK_DATA_DIR "${CMAKE_INSTALL_DATADIR}/cobblewick")
set(_dist "${CMAKE_SOURCE_DIR}/dist")

install(TARGETS cobblewick RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/res" DESTINATION "${COBBLEWICK_DATA_DIR}"
  PATTERN "Font" EXCLUDE)
install(FILES ${COBBLEWICK_FONT_LINKS} DESTINATION "${COBBLEWICK_DATA_DIR}/res/Font")

install(FILES "${_dist}/${COBBLEWICK_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
include("${CMAKE_CURRENT_LIST_DIR}/Metainfo.cmake")
cobblewick_metainfo("${_dist}/${COBBLEWICK_APP_ID}.metainfo.xml.in"
  "${CMAKE_BINARY_DIR}/${COBBLEWICK_APP_ID}.metainfo.xml" "${PROJECT_VERSION}"
  "${COBBLEWICK_HOMEPAGE_URL}" "${COBBLEWICK_SCREENSHOT_URL}")
install(FILES "${CMAKE_BINARY_DIR}/${COBBLEWICK_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(_size IN ITEMS 16 24 32 48 64 128 256 512)
  install(FILES "${_dist}/icons/${_size}x${_size}/${COBBLEWICK_APP_ID}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps")
endforeach()
install(FILES "${CMAKE_SOURCE_DIR}/assets/icon/cobblewick.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "${COBBLEWICK_APP_ID}.svg")
# The changelog and the manual page, compressed as Debian wants them: at
# most, with no name or time stamp inside.
foreach(_doc IN ITEMS changelog cobblewick.6)
  execute_process(COMMAND gzip -9nc "${_dist}/${_doc}" OUTPUT_FILE "${CMAKE_BINARY_DIR}/${_doc}.gz"
    COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_dist}/${_doc}")
endforeach()
install(FILES "${_dist}/copyright" "${CMAKE_BINARY_DIR}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/cobblewick")
install(FILES "${CMAKE_BINARY_DIR}/cobblewick.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# The Debian package. Its library dependencies are read from what the binary
# really links (dpkg-shlibdeps); the fonts it links to come from font packages.
set(CPACK_PACKAGE_NAME "cobblewick")
set(CPACK_PACKAGE_VENDOR "Cobblewick")
set(CPACK_PACKAGE_CONTACT "${COBBLEWICK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese riddle game in an underground labyrinth")
set(CPACK_PACKAGE_DESCRIPTION "Descend twelve floors of an underground labyrinth, B12 to B1, solving
nine picture riddles on each floor by typing their answers in Japanese.
A hint book, coins and illustrated, typed-out stories go with it.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "cobblewick")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
if(NOT COBBLEWICK_HOMEPAGE_URL STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${COBBLEWICK_HOMEPAGE_URL}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The media libraries are opened at run time (when the first sound is
# decoded), so the package tool does not find them among the program's links:
# they are named here, at the versions the game was built against.
set(_media_packages "")
foreach(_lib IN ITEMS libavformat libavcodec libswresample libavutil)
  string(REGEX MATCH "^[0-9]+" _major "${FFMPEG_${_lib}_VERSION}")
  list(APPEND _media_packages "${_lib}${_major}")
endforeach()
list(JOIN _media_packages ", " _media_depends)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-mplus, fonts-vlgothic, ${_media_depends}")
set(CPACK_GENERATOR "DEB")
include(CPack)

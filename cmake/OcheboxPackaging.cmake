# Installation and the Debian package.
#
# `cmake --install build --prefix PREFIX` gives a complete program in any prefix:
#   bin/ochebox, bin/ochebox-cli
#   share/ochebox/data/            the shipped data (read only; a new per-user data
#                                  folder is filled from it)
#   share/applications/, share/metainfo/, share/icons/hicolor/  desktop integration
# Both programs find the shipped data at ../share/ochebox/data beside their own
# folder, so nothing depends on where the source or the build tree was.
# `cpack -G DEB` in the build folder makes ochebox_<version>_<arch>.deb.

set(OCHEBOX_APP_ID org.ochebox.Ochebox)
set(OCHEBOX_DIST_DIR ${CMAKE_SOURCE_DIR}/dist/linux)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ochebox/data)
install(FILES ${OCHEBOX_DIST_DIR}/${OCHEBOX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${OCHEBOX_DIST_DIR}/${OCHEBOX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${OCHEBOX_DIST_DIR}/icons/${OCHEBOX_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${OCHEBOX_DIST_DIR}/icons/${OCHEBOX_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${OCHEBOX_APP_ID}.png)
endforeach()

set(CPACK_PACKAGE_NAME ochebox)
set(CPACK_PACKAGE_VENDOR "The Ochebox developers")
set(CPACK_PACKAGE_CONTACT "The Ochebox developers <developers@ochebox.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "darts scoring and training at a real dartboard")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages are found from the programs themselves (dpkg-shlibdeps);
# what the programs load at run time is named here: the GStreamer plugins that
# decode the caller's mp3 files (sounds are optional, so recommended) and a font,
# which every desktop has.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-dejavu-core")
# The long description: paragraphs of plain text; CPack puts the summary first,
# indents the lines and marks the empty ones as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ochebox scores darts played at a real dartboard: for every dart the player
clicks where it landed on a picture of the board, and Ochebox keeps the
score, shows the checkout route for the score left and records every turn.

It plays 301 and 501 with every finishing rule, Las Vegas, Cricket and its
variants, Shanghai, Round the Board, Split Score, Bob's 27, Elimination and
Highscore, and trains segments, trebles, the bull, doubles and checkouts,
also against a computer opponent at a chosen average. Statistics over any
period, an aim-and-hit map, CSV export and printed reports show progress.

ochebox-cli plays the same games, looks up checkout routes and exports
statistics from the command line.")
include(CPack)

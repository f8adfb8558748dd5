# Installation and the Debian package. `cmake --install` puts in place the program, its
# desktop entry with the plan files' MIME type, the icon (drawn at build time by the
# program's own element drawer, tools/icon_gen.cpp), the manual page and the licence
# texts; `cpack -G DEB` in the build directory packs the same for /usr. Debian's own
# triggers refresh the MIME and desktop databases when the package is installed.
include(GNUInstallDirs)

add_executable(roomwise_icon_gen tools/icon_gen.cpp)
target_link_libraries(roomwise_icon_gen PRIVATE roomwise_core)
set(ROOMWISE_ICON ${CMAKE_CURRENT_BINARY_DIR}/generated/roomwise.png)
add_custom_command(OUTPUT ${ROOMWISE_ICON}
  COMMAND roomwise_icon_gen ${ROOMWISE_ICON}
  DEPENDS roomwise_icon_gen
  COMMENT "Drawing the icon"
  VERBATIM)
add_custom_target(roomwise_icon ALL DEPENDS ${ROOMWISE_ICON})

install(TARGETS roomwise RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES cmake/roomwise.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES cmake/roomwise-plan.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME roomwise.xml)
install(FILES ${ROOMWISE_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
install(FILES cmake/roomwise.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES LICENSE NOTICE README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME roomwise)
set(CPACK_PACKAGE_VENDOR "Roomwise developers")
set(CPACK_PACKAGE_CONTACT "Roomwise developers <roomwise@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive floor-plan drafting program")
set(CPACK_PACKAGE_DESCRIPTION
  "Draws measured floor plans on a 640 x 480 drawing screen: lines, text, rectangles, wall\
 framing, ovals, dimension lines, square footage and furniture figures; plans are .PLN files.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the program links (SDL2, zlib) become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

# Installation and the Debian package. `cmake --install --strip` puts in place the
# program, its desktop entry with the plan files' MIME type, the file managers'
# thumbnailer for that type, the software centres' metadata (AppStream), the icon (drawn at build time by the program's own element
# drawer, tools/icon_gen.cpp), the manual page, the licence texts and the sample plan;
# `cpack -G DEB` in the build directory packs the same for /usr. Debian's own triggers
# refresh the MIME and desktop databases when the package is installed. The package is
# made to pass lintian without an error or a warning and the metadata appstreamcli (the
# installation test runs both): a machine-readable copyright file, the manual page and a
# Debian changelog compressed as policy asks, a maintainer address of a real form.
include(GNUInstallDirs)

# The release these files describe: the Debian version is the project's and a
# revision of the packaging. The changelog wants the date as RFC 2822, the software
# centres' metadata as ISO 8601: keep the two together.
set(ROOMWISE_DEBIAN_REVISION 1)
set(ROOMWISE_DEBIAN_VERSION ${PROJECT_VERSION}-${ROOMWISE_DEBIAN_REVISION})
set(ROOMWISE_RELEASE_DATE 2026-12-20)
set(ROOMWISE_RELEASE_DATE_RFC2822 "Sun, 20 Dec 2026 12:00:00 +0000")
set(ROOMWISE_MAINTAINER "Roomwise developers <roomwise@users.noreply.github.com>")
set(ROOMWISE_HOMEPAGE https://roomwise.example.org/)
# The software centres' name of the program: reverse DNS of the homepage's host. Its
# metadata points at the desktop entry as what launches it.
set(ROOMWISE_APPSTREAM_ID org.example.roomwise)

# Debian wants manual pages and changelogs compressed with gzip -9n: best compression,
# and no name or time stamp in the header, so that every build makes the same bytes.
find_program(ROOMWISE_GZIP gzip REQUIRED)
function(roomwise_gzip input output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" ${ROOMWISE_GZIP} ${input} ${output}
    DEPENDS ${input}
    COMMENT "Compressing ${output}"
    VERBATIM)
endfunction()
set(ROOMWISE_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/generated/roomwise.1.gz)
roomwise_gzip(${CMAKE_CURRENT_SOURCE_DIR}/cmake/roomwise.1 ${ROOMWISE_MAN_PAGE})
configure_file(cmake/changelog.Debian.in ${CMAKE_CURRENT_BINARY_DIR}/generated/changelog.Debian
  @ONLY)
set(ROOMWISE_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/generated/changelog.Debian.gz)
roomwise_gzip(${CMAKE_CURRENT_BINARY_DIR}/generated/changelog.Debian ${ROOMWISE_CHANGELOG})
add_custom_target(roomwise_compressed_docs ALL DEPENDS ${ROOMWISE_MAN_PAGE} ${ROOMWISE_CHANGELOG})
set(ROOMWISE_METAINFO ${CMAKE_CURRENT_BINARY_DIR}/generated/${ROOMWISE_APPSTREAM_ID}.metainfo.xml)
configure_file(cmake/roomwise.metainfo.xml.in ${ROOMWISE_METAINFO} @ONLY)

# Debian's hardening: the program's relocations resolved and made read-only at start,
# and the fortified C library calls where the build optimises (they need it).
target_link_options(roomwise PRIVATE -Wl,-z,relro -Wl,-z,now)
target_compile_definitions(roomwise_core PUBLIC
  $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)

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
# A stripped program loses the compilers' notes too, as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/roomwise\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES cmake/roomwise.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The file managers' thumbnails of plans: `roomwise thumbnail` draws them.
install(FILES cmake/roomwise.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES ${ROOMWISE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES cmake/roomwise-plan.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME roomwise.xml)
install(FILES ${ROOMWISE_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
install(FILES ${ROOMWISE_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES LICENSE NOTICE README.md cmake/copyright ${ROOMWISE_CHANGELOG}
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The sample plan (docs/SAMPLE.PLN, made by tools/sample_gen.cpp), to open or export.
install(FILES docs/SAMPLE.PLN DESTINATION ${CMAKE_INSTALL_DATADIR}/roomwise)
install(FILES cmake/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME roomwise)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME roomwise)
set(CPACK_PACKAGE_VENDOR "Roomwise developers")
set(CPACK_PACKAGE_CONTACT ${ROOMWISE_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${ROOMWISE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ROOMWISE_DEBIAN_REVISION})
# The summary stays under 80 characters, and each line of the description too, for
# the benefit of 80-column terminals.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive floor-plan drafting program")
set(CPACK_PACKAGE_DESCRIPTION [[
Roomwise draws measured floor plans of rooms and houses on a 640 x 480,
16-colour drawing screen, with a read-out of the line under way in feet and
inches: lines, text, rectangles, stud framing, ovals, area deletion, dimension
lines, square footage and 21 furniture and fixture figures, with undo and a
review of the plan. Plans are kept in .PLN files. It prints to 9-pin and
24-pin dot matrix printers and PCL laser printers, and exports a plan's
printout as PDF, SVG or PNG.]])
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the program links (SDL2, zlib) become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

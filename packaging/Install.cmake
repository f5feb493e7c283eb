# Installation into the GNU directories and the Debian package (CPack).
#
#   bin/                               lumisond, lumisond-sim
#   share/lumisond/                    about.jpg, logo.jpg, locale/de/LC_MESSAGES/default.mo
#   share/applications, share/metainfo, share/mime/packages, share/icons/hicolor
#   share/man/man1, share/doc/lumisond
#   lib/udev/rules.d                   the logger's rule (installed by programs/)

include(GNUInstallDirs)

set(LUMISOND_APP_ID com.vantoria.Lumisond)
set(LUMISOND_RELEASE_DATE 2026-12-12)
set(LUMISOND_RELEASE_TIME "Sat, 12 Dec 2026 12:00:00 +0000")
set(LUMISOND_MAINTAINER "Lumisond developers <lumisond@vantoria.com>")
set(LUMISOND_DATA_DIR ${CMAKE_INSTALL_DATADIR}/lumisond)

# The program looks for its installed data relative to its own file, so an installed tree
# works wherever it is unpacked.
file(RELATIVE_PATH data_from_program ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_PREFIX}/${LUMISOND_DATA_DIR})
target_compile_definitions(lumi_logic PRIVATE LUMISOND_DATA_FROM_PROGRAM="${data_from_program}")

set(src ${CMAKE_CURRENT_LIST_DIR})
set(gen ${CMAKE_BINARY_DIR}/packaging)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LUMISOND_MAINTAINER})

# Texts that carry the version: the metainfo, the manual pages and the changelog; manual
# pages and changelog compressed as Debian keeps them.
configure_file(${src}/${LUMISOND_APP_ID}.metainfo.xml.in ${gen}/${LUMISOND_APP_ID}.metainfo.xml
  @ONLY)
set(packaging_outputs)
foreach(text lumisond.1 lumisond-sim.1 changelog)
  configure_file(${src}/${text} ${gen}/${text} @ONLY)
  add_custom_command(OUTPUT ${gen}/${text}.gz
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${gen}/${text} ${gen}/${text}.gz
    DEPENDS ${gen}/${text} VERBATIM)
  list(APPEND packaging_outputs ${gen}/${text}.gz)
endforeach()

# The application icon as PNG in the sizes menus and docks ask for.
set(LUMISOND_ICON_SIZES 16 24 32 48 64 128 256)
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  foreach(size ${LUMISOND_ICON_SIZES})
    set(png ${gen}/icons/${size}/${LUMISOND_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}/icons/${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${src}/${LUMISOND_APP_ID}.svg
      DEPENDS ${src}/${LUMISOND_APP_ID}.svg)
    list(APPEND packaging_outputs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert not found (scripts/setup installs it): no PNG icons")
endif()
add_custom_target(packaging_files ALL DEPENDS ${packaging_outputs})

install(TARGETS lumisond lumisond-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/about.jpg ${CMAKE_SOURCE_DIR}/resources/logo.jpg
  DESTINATION ${LUMISOND_DATA_DIR})
install(FILES ${CMAKE_BINARY_DIR}/locale/de/LC_MESSAGES/default.mo
  DESTINATION ${LUMISOND_DATA_DIR}/locale/de/LC_MESSAGES)
install(FILES ${src}/${LUMISOND_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${gen}/${LUMISOND_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${src}/${LUMISOND_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME ${LUMISOND_APP_ID}.xml)
install(FILES ${src}/${LUMISOND_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${gen}/lumisond.1.gz ${gen}/lumisond-sim.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${src}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumisond)
install(FILES ${gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumisond)

# The Debian package: build/lumisond_<version>_<arch>.deb, dependencies from the libraries
# the programs link (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumisond)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Vantoria)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plugins, so invisible to dpkg-shlibdeps: the SVG icon engine for the tool bar.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# Qt's own German texts (standard buttons, file dialog); native Wayland windows (without it
# the program runs through XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.vantoria.com)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "companion program of the Lumisond UV dose logger
The desktop program that goes with the Lumisond, a battery-powered USB
logger of UV irradiance and dose: it attaches the logger, reads and changes
its settings, fetches its measurements, shows them as charts and tables,
evaluates dose and irradiance, keeps notes with them, and prints or exports
reports. Measurement files open from the file manager, and a udev rule lets
the user at the desktop open the logger without administrator rights.
.
The package also holds lumisond-sim, a simulated logger for trying the
program without one.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${src}/debian/postinst ${src}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

# `cmake --install --prefix /usr`: the programs in bin/, the shipped data in
# share/kelvo/ (installed by data/), the desktop entry, AppStream metadata, icons,
# manual pages and the Debian documents; `cpack` makes the Debian package.
file(RELATIVE_PATH data_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/kelvo)
if(NOT data_from_bin STREQUAL "../share/kelvo")
  message(FATAL_ERROR "the program finds its data at ../share/kelvo from its folder, "
                      "but this layout puts it at ${data_from_bin}")
endif()

set(KELVO_APP_ID net.kelvo.Kelvo)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS kelvo kelvo-ime RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging}/${KELVO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${KELVO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons, drawn by the program's own icon code.
add_custom_command(
  OUTPUT ${generated}/icons/scalable/apps/${KELVO_APP_ID}.svg
  COMMAND kelvo-icongen ${generated}/icons ${KELVO_APP_ID}
  DEPENDS kelvo-icongen
  COMMENT "Drawing the desktop icons"
  VERBATIM)
# Manual pages, changelog: compressed as Debian keeps them (no time stamp, -9).
set(compressed "")
foreach(page kelvo.1 kelvo-ime.1)
  add_custom_command(
    OUTPUT ${generated}/man/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/man
    COMMAND sh -c "gzip -9n < '${packaging}/man/${page}' > '${generated}/man/${page}.gz'"
    DEPENDS ${packaging}/man/${page}
    VERBATIM)
  list(APPEND compressed ${generated}/man/${page}.gz)
endforeach()
add_custom_command(
  OUTPUT ${generated}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
  COMMAND sh -c "gzip -9n < '${packaging}/changelog' > '${generated}/changelog.gz'"
  DEPENDS ${packaging}/changelog
  VERBATIM)
list(APPEND compressed ${generated}/changelog.gz)
add_custom_target(kelvo_desktop_files ALL
  DEPENDS ${generated}/icons/scalable/apps/${KELVO_APP_ID}.svg ${compressed})

install(DIRECTORY ${generated}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${generated}/man/kelvo.1.gz ${generated}/man/kelvo-ime.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/copyright ${generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelvo)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "The Kelvo developers <kelvo@kelvo.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese typing tutor")
# CPack puts the summary on the first line and indents these lines under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kelvo teaches Chinese text entry: practice of characters and phrases drawn
from the code tables of an input method (pinyin, wubi, stroke, Cangjie),
typing articles against a model text, free typing, and timed speed tests
whose reports are stored and exported. It hints the code of a character
typed wrong, marks its keys on an on-screen keyboard, shows live speed
figures and keeps a learning history with progress charts.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kelvo.net/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the library scan cannot see: the X11 platform plugin, Qt's Chinese texts, and a
# CJK font (the GIF and JPEG readers come with libqt6gui6).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-noto-cjk | fonts-arphic-ukai | fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# A Wayland session runs Kelvo natively with it, through XWayland without.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
include(CPack)

# What a desktop needs besides the programs: menu entry, icons, file type,
# AppStream metainfo and manual pages. The ids come from CMakeLists.txt.
include(GNUInstallDirs)
set(QORV_RES ${PROJECT_SOURCE_DIR}/resources)
set(QORV_GEN ${PROJECT_BINARY_DIR}/generated)

install(FILES ${QORV_RES}/desktop/qorv95.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${QORV_APP_ID}.desktop)
install(FILES ${QORV_RES}/desktop/qorv95-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME qorv95.xml)
install(FILES ${QORV_RES}/icons/qorv95.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${QORV_RES}/icons/qorv95-64.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps
        RENAME qorv95.png)
install(FILES ${QORV_RES}/icons/qorv95-128.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps
        RENAME qorv95.png)
install(FILES ${QORV_RES}/icons/qorv95.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

configure_file(${QORV_RES}/desktop/qorv95.metainfo.xml.in ${QORV_GEN}/${QORV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${QORV_GEN}/${QORV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Where Debian looks for the licence of a package.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/qorv95 RENAME copyright)

# Manual pages, compressed as Debian keeps them.
find_program(QORV_GZIP gzip REQUIRED)
set(QORV_MAN_PAGES)
foreach(page qorv95 qorv95-batch)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.1.in ${QORV_GEN}/man/${page}.1 @ONLY)
  add_custom_command(OUTPUT ${QORV_GEN}/man/${page}.1.gz
    COMMAND ${QORV_GZIP} -9nc ${QORV_GEN}/man/${page}.1 > ${QORV_GEN}/man/${page}.1.gz
    DEPENDS ${QORV_GEN}/man/${page}.1 VERBATIM)
  list(APPEND QORV_MAN_PAGES ${QORV_GEN}/man/${page}.1.gz)
endforeach()
add_custom_target(qorv_man ALL DEPENDS ${QORV_MAN_PAGES})
install(FILES ${QORV_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

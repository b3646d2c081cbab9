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

# Manual pages, compressed as Debian keeps them: English in man1, Japanese
# in ja/man1, where man finds them for a Japanese locale. The paths they name
# are those of the prefix they are installed under (`--prefix`, cpack's /usr),
# so the data folder is filled in at install time.
find_program(QORV_GZIP gzip REQUIRED)
set(QORV_DATADIR "@QORV_DATADIR@")
set(QORV_MAN_TARGETS)
foreach(language en ja)
  if(language STREQUAL "en")
    set(source ${PROJECT_SOURCE_DIR}/man)
    set(folder ${QORV_GEN}/man)
    set(destination ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    set(source ${PROJECT_SOURCE_DIR}/man/${language})
    set(folder ${QORV_GEN}/man/${language})
    set(destination ${CMAKE_INSTALL_MANDIR}/${language}/man1)
  endif()
  foreach(page qorv95 qorv95-batch)
    configure_file(${source}/${page}.1.in ${folder}/${page}.1 @ONLY)
    list(APPEND QORV_MAN_TARGETS ${folder}/${page}.1)
    # A folder of its own for each install: installs may run side by side.
    install(CODE "
      file(READ \"${folder}/${page}.1\" text)
      string(REPLACE \"@QORV_DATADIR@\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\" text \"\${text}\")
      string(RANDOM LENGTH 12 scratch)
      set(scratch \"${folder}/install-\${scratch}\")
      file(WRITE \"\${scratch}/${page}.1\" \"\${text}\")
      execute_process(COMMAND ${QORV_GZIP} -9nf \"\${scratch}/${page}.1\" COMMAND_ERROR_IS_FATAL ANY)
      file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\" TYPE FILE
           FILES \"\${scratch}/${page}.1.gz\")
      file(REMOVE_RECURSE \"\${scratch}\")")
  endforeach()
endforeach()

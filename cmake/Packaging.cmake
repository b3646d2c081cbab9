# `cpack -G DEB` in the build folder: a Debian package of what `cmake --install` installs.
set(CPACK_PACKAGE_NAME qorv95)
set(CPACK_PACKAGE_VENDOR "The Qorv95 developers")
# Who answers for the package: Debian's DEBFULLNAME and DEBEMAIL when set, the
# clone's git identity otherwise.
set(qorv_maintainer_name "$ENV{DEBFULLNAME}")
set(qorv_maintainer_mail "$ENV{DEBEMAIL}")
find_program(QORV_GIT git)
if(QORV_GIT AND NOT qorv_maintainer_name)
  execute_process(COMMAND ${QORV_GIT} config user.name WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE qorv_maintainer_name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(QORV_GIT AND NOT qorv_maintainer_mail)
  execute_process(COMMAND ${QORV_GIT} config user.email WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE qorv_maintainer_mail OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT qorv_maintainer_name)
  set(qorv_maintainer_name "Qorv95 package builder")
endif()
if(NOT qorv_maintainer_mail)
  cmake_host_system_information(RESULT qorv_host QUERY FQDN)
  set(qorv_maintainer_mail "$ENV{USER}@${qorv_host}")
endif()
set(QORV_MAINTAINER "${qorv_maintainer_name} <${qorv_maintainer_mail}>" CACHE STRING
    "Maintainer of the Debian package: \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT "${QORV_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QORV_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "label maker for MiniDisc cases")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
  "Composes the labels of a MiniDisc case on one sheet (title seal, index card\n"
  "with the track list, spine title, MD seals), shows it at full size and prints\n"
  "it for cutting out. Label files are byte-compatible with those of Japanese\n"
  "Windows. The user interface is in Japanese, and in English under an English\n"
  "locale. qorv95-batch renders label files to PDF or PNG without a display.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

# The version of CHANGELOG.md's newest section, and the revision of its package.
set(QORV_DEBIAN_REVISION 1 CACHE STRING "Debian revision of the package (the part after the -)")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QORV_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from cmake/DebDepends.sh at cpack time (dpkg-shlibdeps on
# the libraries each file uses itself, not those the batch tool names only for
# the loader's sake); the plugins and fonts Qt loads at run time (and the
# translations of its own dialogs) are listed by hand, as no linker sees them.
# CPack's own dpkg-shlibdeps run is off: it would also give the package
# ldconfig calls for the private modules in lib/qorv95, off the loader's path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(QORV_RUNTIME_DEPENDS
  "qt6-qpa-plugins, libqt6sql6-sqlite, qt6-translations-l10n, fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-liberation, fonts-dejavu-core")
# mdbtools reads Access label databases for the import; Noto CJK draws Hangul and
# Chinese, which the IPA fonts lack.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mdbtools, fonts-noto-cjk, desktop-file-utils, hicolor-icon-theme")
# Printing goes through CUPS.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
# No maintainer scripts: the file triggers of shared-mime-info (/usr/share/mime/packages),
# desktop-file-utils (/usr/share/applications) and hicolor-icon-theme (/usr/share/icons/hicolor)
# update their caches after any package installs there.

# The changelogs where Debian keeps them: CHANGELOG.md as the upstream one
# (changelog.gz), and Debian's of the package, made from it (changelog.Debian.gz).
set(qorv_doc ${PROJECT_BINARY_DIR}/generated/doc)
add_custom_command(OUTPUT ${qorv_doc}/changelog.gz ${qorv_doc}/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${qorv_doc}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${qorv_doc}/changelog
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DOUTPUT=${qorv_doc}/changelog.Debian
          "-DMAINTAINER=${QORV_MAINTAINER}" -DREVISION=${QORV_DEBIAN_REVISION}
          -P ${PROJECT_SOURCE_DIR}/cmake/DebChangelog.cmake
  COMMAND ${QORV_GZIP} -9nf ${qorv_doc}/changelog ${qorv_doc}/changelog.Debian
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/DebChangelog.cmake VERBATIM)
add_custom_target(qorv_changelog ALL DEPENDS ${qorv_doc}/changelog.gz ${qorv_doc}/changelog.Debian.gz)
install(FILES ${qorv_doc}/changelog.gz ${qorv_doc}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/qorv95)

configure_file(${PROJECT_SOURCE_DIR}/cmake/CPackProject.cmake.in ${PROJECT_BINARY_DIR}/CPackProject.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProject.cmake)

include(CPack)

# `cpack -G DEB` in the build folder: a Debian package of what `cmake --install` installs.
set(CPACK_PACKAGE_NAME qorv95)
set(CPACK_PACKAGE_VENDOR "The Qorv95 developers")
set(CPACK_PACKAGE_CONTACT "The Qorv95 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "label maker for MiniDisc cases")
set(CPACK_PACKAGE_DESCRIPTION
  "Composes the labels of a MiniDisc case on one sheet (title seal, index card with\n"
  "the track list, spine title, MD seals), shows it at full size and prints it for\n"
  "cutting out. Label files are byte-compatible with those of Japanese Windows.\n"
  "The user interface is in Japanese. qorv95-batch renders label files to PDF or\n"
  "PNG without a display.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The libraries through dpkg-shlibdeps; the plugins and fonts Qt loads at run
# time (and the translations of its own dialogs) are listed by hand, as no linker sees them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, libqt6sql6-sqlite, qt6-translations-l10n, fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-liberation, fonts-dejavu-core")
# mdbtools reads Access label databases for the import.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mdbtools, desktop-file-utils, hicolor-icon-theme")
# No maintainer scripts: the file triggers of shared-mime-info (/usr/share/mime/packages),
# desktop-file-utils (/usr/share/applications) and hicolor-icon-theme (/usr/share/icons/hicolor)
# update their caches after any package installs there.

include(CPack)

# `make package`: the Debian package, orvantis_VERSION-1_amd64.deb, of what the install rules
# install, under /usr. Its Depends come from the binaries (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvantis)
set(CPACK_PACKAGE_VERSION ${ORVANTIS_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Orvantis developers <developers@quillmere.example>")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ORVANTIS_HOME_PAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "offline reader of a built-in collection of articles")
set(CPACK_PACKAGE_DESCRIPTION
    "Tamsel shows one fixed collection of 235 articles that is compiled into the
program, on a screen it draws itself: articles laid out for the window and
the chosen font, paged with the keys, the mouse and a scroll bar, an
expandable index with bookmarks, a search over the whole collection, a font
chooser and the clipboard. It keeps the reading place between runs.

The package also holds orvantis-pack, the content compiler, and
orvantis-inspect, which shows how the reader lays out its articles.")
include(CPack)

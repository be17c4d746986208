# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by `cpack -G DEB` in a build folder (scripts/package.sh does it all).
# Its library dependencies come from dpkg-shlibdeps; the typefaces the window system prefers are
# recommended, an outline family it can always fall back on is required.
set(CPACK_PACKAGE_NAME vorn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vorn developers")
set(CPACK_PACKAGE_CONTACT "Vorn maintainers <maintainers@users.noreply.c-seed-3ecb8ddd.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "audio CD player with a disc database")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "audio CD player with a disc database\n Vorn plays audio CDs from a drive, or disc images (cue sheets, cdrdao TOC,\n Nero), shows the track and its time in LED digits, and remembers the names\n of your discs with a programmed play order for each. The desktop drives it\n through MPRIS and its command line.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is loaded at run time, so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, fonts-liberation | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, xfonts-75dpi")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

include(CPack)

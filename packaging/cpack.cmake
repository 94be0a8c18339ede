# Debian package: cpack -G DEB in a Release build directory (tools/package.sh
# does the build and the packing) gives melvara_<version>_<arch>.deb.

# Package descriptions come from the README's first paragraph, so the two
# never tell different stories: the paragraph is the long description and its
# first clause, less "Melvara is a", the short one.
file(READ ${CMAKE_CURRENT_LIST_DIR}/../README.md melvara_readme)
string(REGEX REPLACE "^#[^\n]*\n+" "" melvara_readme "${melvara_readme}")
string(FIND "${melvara_readme}" "\n\n" melvara_paragraph_end)
string(SUBSTRING "${melvara_readme}" 0 ${melvara_paragraph_end} melvara_paragraph)
string(REGEX MATCH "^Melvara is an? ([^:.]+)" melvara_clause "${melvara_paragraph}")
if(NOT melvara_clause)
    message(FATAL_ERROR "README.md: the first paragraph no longer starts with \"Melvara is a ...\"")
endif()
string(REPLACE "\n" " " melvara_summary "${CMAKE_MATCH_1}")

set(MELVARA_MAINTAINER "Melvara developers <melvara@users.noreply.github.com>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME melvara)
set(CPACK_PACKAGE_VENDOR Melvara)
set(CPACK_PACKAGE_CONTACT "${MELVARA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${melvara_summary}")
set(CPACK_PACKAGE_DESCRIPTION "${melvara_paragraph}")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/melvara/melvara)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MELVARA_MAINTAINER}")
# Library dependencies are read from the program itself by dpkg-shlibdeps.
# Qt's window system plugins are loaded at run time, which that cannot see,
# and without them no window opens; the fonts cover Arabic and the flags.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

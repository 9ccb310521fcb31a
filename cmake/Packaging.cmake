# Debian packages made from the install components by CPack (scripts/package.sh configures the
# build for /usr with VOG_DEBIAN on and runs cpack):
#   libsolvane1      Runtime      the shared libraries under their sonames, README and licence
#   libsolvane-dev   Development  headers, the linker names, the CMake package, pkg-config files
#   solvane-tools    Tools        vog-form, vog-designer and the gallery
option(VOG_DEBIAN "Install for Debian packages: each package's licence as its copyright file" OFF)

set(VOG_DEB_COMPONENTS Runtime Development Tools)
set(VOG_DEB_PACKAGES libsolvane1 libsolvane-dev solvane-tools)
if(VOG_DEBIAN)
  # Debian keeps each package's licence and change log in /usr/share/doc/<package>.
  set(changelog ${PROJECT_BINARY_DIR}/debian/changelog.Debian)
  string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  file(WRITE ${changelog}
    "solvane (${PROJECT_VERSION}-1) unstable; urgency=medium\n\n  * Release ${PROJECT_VERSION}.\n\n"
    " -- The Solvane developers <solvane@kestov.example>  ${date}\n")
  file(ARCHIVE_CREATE OUTPUT ${changelog}.gz PATHS ${changelog} FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
  foreach(component package IN ZIP_LISTS VOG_DEB_COMPONENTS VOG_DEB_PACKAGES)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
            RENAME copyright COMPONENT ${component})
    install(FILES ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
  endforeach()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME solvane)
set(CPACK_PACKAGE_VENDOR "The Solvane developers")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://kestov.example/solvane/")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Solvane developers <solvane@kestov.example>")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${VOG_DEB_COMPONENTS})
# Dependencies on other Debian packages come from the libraries the binaries need; the packages
# of the pack depend on each other at this very version.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The pack's own libraries are looked up in the build; the tools' need of them is the
# dependency on libsolvane1 below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
set(CPACK_COMPONENT_TOOLS_DEPENDS Runtime)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libsolvane1)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "Solvane component pack - runtime libraries
The class library libvcl, the runtime package libvogPack4 with the pack's
components (buttons, button boxes, images, layered windows, marquees and more)
and the design package libvogPE4 with their editors.")
# The libraries are in the linker's folders: its cache is rebuilt once dpkg is done.
file(WRITE ${PROJECT_BINARY_DIR}/debian/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/triggers)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libsolvane-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The pkg-config files name the libraries' private dependencies, which pkg-config wants present.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "libfreetype-dev, libfontconfig-dev, libpng-dev, libsdl2-dev, libx11-dev, pkg-config | pkgconf")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "Solvane component pack - development files
Headers, the CMake package Solvane with vog_add_resources, and pkg-config
files for building programs with the pack.")
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME solvane-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "Solvane component pack - tools
vog-form checks, converts, renders and plays form files, vog-designer hosts
the packages, and the gallery shows every component of the pack.")
include(CPack)

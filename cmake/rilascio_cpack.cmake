# Read by cpack for each package it makes (cmake/rilascio.cmake): the Debian
# package installs under /usr; the archive keeps the same tree, relative, so
# that it runs wherever it is unpacked.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()

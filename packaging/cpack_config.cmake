# Read by cpack for each package it makes: the maintainer of this build.
include(${CMAKE_CURRENT_LIST_DIR}/maintainer.cmake)
aethervane_maintainer(CPACK_DEBIAN_PACKAGE_MAINTAINER)

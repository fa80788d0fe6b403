# A cross build finds none of the host's packages: they are built for the
# host. GoogleTest is built here from its sources for the target; the
# header-only libraries are the host's own, offered through a folder that
# holds them and nothing else, as the rest of the host's include folder is
# not for the target.

set(AETHERVANE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources, built for the target")
set(AETHERVANE_HOST_PREFIX /usr CACHE PATH "Where the host's header-only libraries are installed")

# Each package: its CMake folder under share/cmake, then its header folder under include.
set(header_only_packages nlohmann_json:nlohmann CLI11:CLI)

set(header_stage ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${header_stage}/include ${header_stage}/share/cmake)
foreach(package IN LISTS header_only_packages)
    string(REPLACE ":" ";" package ${package})
    list(GET package 0 name)
    list(GET package 1 headers)
    file(CREATE_LINK ${AETHERVANE_HOST_PREFIX}/include/${headers} ${header_stage}/include/${headers} SYMBOLIC)
    file(CREATE_LINK ${AETHERVANE_HOST_PREFIX}/share/cmake/${name} ${header_stage}/share/cmake/${name} SYMBOLIC)
    # The package's files find their headers relative to their own place.
    set(${name}_DIR ${header_stage}/share/cmake/${name} CACHE PATH "" FORCE)
endforeach()

if(AETHERVANE_TESTS)
    set(BUILD_GMOCK OFF)
    set(INSTALL_GTEST OFF)
    set(gtest_disable_pthreads ON)
    # Gives GTest::gtest and GTest::gtest_main, as the installed package does.
    add_subdirectory(${AETHERVANE_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# The Debian package. After the release build, `cpack --preset deb` writes
# aethervane-viewer_VERSION-REVISION_ARCH.deb into the build folder.

set(AETHERVANE_MAINTAINER
    "Aethervane Plane Viewer maintainers <maintainers@users.noreply.c-seed-7d13a661.example>"
    CACHE STRING "The package's Maintainer field: a name and an address in angle brackets")
set(debian_revision 1)
set(debian_dir ${PROJECT_BINARY_DIR}/debian)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/aethervane-viewer)

# What only the package carries goes into the component "debian", which a
# plain `cmake --install` leaves out.

# Debian keeps games in /usr/games: links there to the programs in /usr/bin.
set(game_programs planesheet)
if(AETHERVANE_VIEWER)
    list(APPEND game_programs aethervane-viewer)
endif()
file(MAKE_DIRECTORY ${debian_dir}/games)
foreach(program IN LISTS game_programs)
    file(CREATE_LINK ../bin/${program} ${debian_dir}/games/${program} SYMBOLIC)
    install(FILES ${debian_dir}/games/${program} DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
endforeach()

# The copyright file in Debian's machine-readable format, made from LICENSE:
# its copyright line, and its text with every line indented and blank lines
# written as ".".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${license}")
set(copyright ${CMAKE_MATCH_1})
string(REGEX REPLACE "^.*\n\n(Permission )" "\\1" license "${license}")
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license "${license}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${debian_dir}/copyright @ONLY)
install(FILES ${debian_dir}/copyright DESTINATION ${doc_dir} COMPONENT debian EXCLUDE_FROM_ALL)

# The Debian changelog is history written by hand; its newest entry must be
# this version.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog.Debian changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^aethervane-viewer \\(${AETHERVANE_VERSION}-${debian_revision}\\) ")
    message(FATAL_ERROR "packaging/changelog.Debian needs an entry for ${AETHERVANE_VERSION}-${debian_revision}")
endif()
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${debian_dir}/changelog.Debian.gz
    COMMAND ${GZIP} -9nc ${CMAKE_CURRENT_LIST_DIR}/changelog.Debian > ${debian_dir}/changelog.Debian.gz
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog.Debian)
add_custom_target(debian_changelog ALL DEPENDS ${debian_dir}/changelog.Debian.gz)
install(FILES ${debian_dir}/changelog.Debian.gz DESTINATION ${doc_dir} COMPONENT debian EXCLUDE_FROM_ALL)

# The warnings of lintian that the package keeps, each with its reason.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME aethervane-viewer COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME aethervane-viewer)
set(CPACK_PACKAGE_VERSION ${AETHERVANE_VERSION})
set(CPACK_PACKAGE_CONTACT ${AETHERVANE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for the plane files of the air-combat game Aethervane")
set(CPACK_PACKAGE_DESCRIPTION [[
The Aethervane Plane Viewer shows what a plane file of the air-combat game
Aethervane holds: the plane's name, type, engine and maximum speed, weight
and maximum weight, handling figures, payload slots, hardpoints and armour.
Browse folders and files in its window; selecting a file shows its sheet,
and the keys "." and "n" delete the selected file after a question.

The package also holds planesheet, the same decoder on the command line: it
prints the sheets of many files as text, JSON Lines or CSV, explains where
each value of a file comes from, and compares two files.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${debian_revision})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# aethervane_gzip(FILE) compresses FILE of the current binary folder into
# FILE.gz as Debian installs manual pages and changelogs: gzip -9, without the
# source's name and time, so that every build writes the same bytes.
find_program(GZIP gzip REQUIRED)

function(aethervane_gzip file)
    add_custom_command(OUTPUT ${file}.gz
        COMMAND ${GZIP} -9nkf ${file}
        DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${file}
        VERBATIM)
    string(MAKE_C_IDENTIFIER "${file}_gz" target)
    add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()

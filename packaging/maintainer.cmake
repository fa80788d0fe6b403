# aethervane_maintainer(VAR) sets VAR to the package's maintainer, "Name
# <address>", from the environment of the package build: AETHERVANE_MAINTAINER,
# or Debian's DEBFULLNAME and DEBEMAIL (DEBEMAIL alone when it holds the name
# too). The project has no contact address of its own, so without one the
# package build stops.
function(aethervane_maintainer var)
    if(NOT "$ENV{AETHERVANE_MAINTAINER}" STREQUAL "")
        set(maintainer "$ENV{AETHERVANE_MAINTAINER}")
    elseif("$ENV{DEBEMAIL}" MATCHES "<")
        set(maintainer "$ENV{DEBEMAIL}")
    elseif(NOT "$ENV{DEBFULLNAME}" STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
        set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
    else()
        message(FATAL_ERROR "The Debian package needs a maintainer: set AETHERVANE_MAINTAINER=\"Name <address>\", "
            "or DEBFULLNAME and DEBEMAIL, in the environment of the package build.")
    endif()
    if(NOT maintainer MATCHES "^[^<>]*[^<> ] <[^<>@ ]+@[^<>@ ]+>$")
        message(FATAL_ERROR "The package's maintainer \"${maintainer}\" is not \"Name <address>\".")
    endif()
    set(${var} "${maintainer}" PARENT_SCOPE)
endfunction()

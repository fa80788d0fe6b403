#pragma once

#include "display_name.h"

#include <ostream>
#include <string_view>
#include <system_error>

// The line that reports a path that cannot be read: "planesheet: PATH: reason".
inline void writeFileError(std::ostream& err, std::string_view path, const std::error_code& error)
{
    err << "planesheet: " << escapedName(path) << ": " << error.message() << '\n';
}

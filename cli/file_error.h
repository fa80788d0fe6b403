#pragma once

#include "display_name.h"

#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

// The line that reports a path that cannot be read: "planesheet: PATH: reason",
// the path escaped so that one error is always one line.
inline std::string fileErrorLine(std::string_view path, const std::error_code& error)
{
    return "planesheet: " + escapedName(path) + ": " + error.message() + "\n";
}

inline void writeFileError(std::ostream& err, std::string_view path, const std::error_code& error)
{
    err << fileErrorLine(path, error);
}

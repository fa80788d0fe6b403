#pragma once

#include "display_name.h"

#include <string>
#include <string_view>

// A text in double quotes, so that spaces at either end, the empty text and
// where it ends show: a backslash or quote inside is escaped with a
// backslash, and any control byte as in a name.
inline std::string quotedText(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '"' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return '"' + escapedName(escaped) + '"';
}

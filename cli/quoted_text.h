#pragma once

#include "display_name.h"

#include <string>
#include <string_view>

// A text in double quotes, so that spaces at either end, the empty text and
// where it ends show: a quote inside is escaped with a backslash, and the rest
// as any text is (a backslash as \\, a control byte as \xHH).
inline std::string quotedText(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : escapedText(text)) {
        if (c == '"')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

#pragma once

#include <string>
#include <string_view>

// True when bytes are valid UTF-8: no stray or missing continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// A file name as text that people read, one name always one line: valid UTF-8
// stands as it is; tab, line feed and carriage return become \t, \n and \r;
// every other control character (below 0x20, 0x7f, U+0080 to U+009F) and every
// byte that is not part of valid UTF-8 becomes \xHH, its bytes in lower-case
// hex. Every view of a name (the window's rows and boxes, planesheet's text and
// error lines) shows it this way.
std::string escapedName(std::string_view bytes);

#pragma once

#include <string>
#include <string_view>

// True when bytes are valid UTF-8 (see utf8SequenceLength).
bool isValidUtf8(std::string_view bytes);

// A text as people read it, one text always one line and never the look of
// another: valid UTF-8 stands as it is; tab, line feed and carriage return
// become \t, \n and \r, a backslash \\; every other control character (below
// 0x20, 0x7f, U+0080 to U+009F), every format or line-breaking character
// (formatCharacterRanges: bidirectional controls, zero-width characters,
// U+2028, U+2029, U+FEFF ...) and every byte that is not part of valid UTF-8
// becomes \xHH, its bytes in lower-case hex.
std::string escapedText(std::string_view bytes);

// A file name or path as people read it, escaped as a text is; but on
// Windows, where a backslash can only be a separator (and "\x41" could be a
// folder named x41), a backslash stands as it is and each escaped byte is
// written <hh>, in angle brackets that no Windows name can hold. Every view of
// a name (the window's rows and boxes, planesheet's text and error lines)
// shows it this way.
std::string escapedName(std::string_view bytes);

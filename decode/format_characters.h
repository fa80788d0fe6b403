#pragma once

// Made by scripts/unicode/make-format-character-table.py from Unicode
// 14.0.0 (Python's unicodedata): the code points of the categories Cf (format:
// bidirectional controls, zero-width characters, U+FEFF ...), Zl and Zp (U+2028
// and U+2029), first and last of each run, by code point. They steer how the
// text around them is laid out (its direction, joins and line breaks) and most
// draw nothing, so a name holding them can look like another name.

#include <array>

struct CodePointRange {
    char32_t first;
    char32_t last;
};

inline constexpr std::array<CodePointRange, 21> formatCharacterRanges{{
    {0x00AD, 0x00AD},
    {0x0600, 0x0605},
    {0x061C, 0x061C},
    {0x06DD, 0x06DD},
    {0x070F, 0x070F},
    {0x0890, 0x0891},
    {0x08E2, 0x08E2},
    {0x180E, 0x180E},
    {0x200B, 0x200F},
    {0x2028, 0x202E},
    {0x2060, 0x2064},
    {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},
    {0x110BD, 0x110BD},
    {0x110CD, 0x110CD},
    {0x13430, 0x13438},
    {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A},
    {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

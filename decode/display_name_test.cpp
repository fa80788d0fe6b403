#include "display_name.h"

#include "format_characters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace std::string_view_literals;

#ifdef _WIN32
constexpr bool backslashIsSeparator = true;
#else
constexpr bool backslashIsSeparator = false;
#endif

std::string utf8Of(char32_t code)
{
    std::string bytes;
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | code >> 6);
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xE0 | code >> 12);
        bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | code >> 18);
        bytes += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

std::string escapesOf(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        constexpr std::string_view hex = "0123456789abcdef";
        const auto byte = static_cast<unsigned char>(c);
        text.append("\\x").append(1, hex[byte >> 4]).append(1, hex[byte & 0xF]);
    }
    return text;
}

std::string hexOf(char32_t code)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

struct NameCase {
    std::string_view bytes;
    std::string_view shown;
    bool valid;
};

// Valid UTF-8 stands; control characters and bytes outside UTF-8 are escaped, one way.
TEST(EscapedText, ControlsAndInvalidBytesAreEscaped)
{
    const NameCase cases[] = {
        {"plane.pln", "plane.pln", true},
        {"Kr\xc3\xa4he \xe2\x9c\x88.pln", "Kr\xc3\xa4he \xe2\x9c\x88.pln", true},
        {"two\nlines", "two\\nlines", true},
        {"tab\tcr\r", "tab\\tcr\\r", true},
        {"\x1b[31mred", "\\x1b[31mred", true},
        {"nul\0byte"sv, "nul\\x00byte", true},
        {"del\x7f", "del\\x7f", true},
        {"c1 \xc2\x9b", "c1 \\xc2\\x9b", true},
        {"nbsp \xc2\xa0", "nbsp \xc2\xa0", true},
        {"latin\xff", "latin\\xff", false},
        {"twin\xfe", "twin\\xfe", false},
        {"cut \xe2\x9c", "cut \\xe2\\x9c", false},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf", false},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80", false},
        {"too high \xf4\x90\x80\x80", "too high \\xf4\\x90\\x80\\x80", false},
        {"emoji \xf0\x9f\x9b\xa9", "emoji \xf0\x9f\x9b\xa9", true},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(c.shown, escapedText(c.bytes)) << c.shown;
        EXPECT_EQ(c.valid, isValidUtf8(c.bytes)) << c.shown;
    }
}

// Characters that reorder, join, hide or break the text are escaped, wherever
// they stand: a name cannot pass for another or forge a second line.
TEST(EscapedText, FormatAndLineBreakingCharactersAreEscaped)
{
    const NameCase cases[] = {
        {"invoice\xe2\x80\xaenlp.exe", "invoice\\xe2\\x80\\xaenlp.exe", true},     // U+202E right-to-left override
        {"\xe2\x81\xa6x\xe2\x81\xa9.pln", "\\xe2\\x81\\xa6x\\xe2\\x81\\xa9.pln", true}, // U+2066 isolate, U+2069 its end
        {"a\xe2\x80\x8e\xe2\x80\x8f", "a\\xe2\\x80\\x8e\\xe2\\x80\\x8f", true},    // U+200E, U+200F direction marks
        {"a\xd8\x9c", "a\\xd8\\x9c", true},                                         // U+061C Arabic letter mark
        {"one\xe2\x80\xa8two\xe2\x80\xa9", "one\\xe2\\x80\\xa8two\\xe2\\x80\\xa9", true}, // U+2028, U+2029
        {"zero\xe2\x80\x8bwidth\xe2\x80\x8d", "zero\\xe2\\x80\\x8bwidth\\xe2\\x80\\x8d", true}, // U+200B, U+200D
        {"word\xe2\x81\xa0joiner", "word\\xe2\\x81\\xa0joiner", true},              // U+2060
        {"\xef\xbb\xbf" "bom.pln", "\\xef\\xbb\\xbf" "bom.pln", true},             // a leading U+FEFF is kept
        {"soft\xc2\xadhyphen", "soft\\xc2\\xadhyphen", true},                       // U+00AD, category Cf
        {"tag\xf3\xa0\x81\x81", "tag\\xf3\\xa0\\x81\\x81", true},                   // U+E0041, a tag character
        {"hair\xe2\x80\x8a space", "hair\xe2\x80\x8a space", true},                 // U+200A is a space: it shows
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(c.shown, escapedText(c.bytes)) << c.shown;
}

// The table is in order, its runs apart; every code point of a run is escaped
// and the code points around a run are not (unless they are controls).
TEST(EscapedText, FormatCharacterTableIsWalkedAsItStands)
{
    for (std::size_t i = 0; i < formatCharacterRanges.size(); ++i) {
        const CodePointRange range = formatCharacterRanges[i];
        EXPECT_LE(range.first, range.last);
        if (i > 0) {
            EXPECT_LT(formatCharacterRanges[i - 1].last + 1, range.first) << hexOf(range.first);
        }
        for (char32_t code = range.first; code <= range.last; ++code)
            EXPECT_EQ(escapesOf(utf8Of(code)), escapedText(utf8Of(code))) << hexOf(code);
        for (const char32_t neighbour : {range.first - 1, range.last + 1}) {
            if (neighbour > 0x9F) {
                EXPECT_EQ(utf8Of(neighbour), escapedText(utf8Of(neighbour))) << hexOf(neighbour);
            }
        }
    }
    // The bidirectional controls and zero-width characters are all in it.
    for (const char32_t code : {0x202A, 0x202E, 0x2066, 0x2069, 0x200E, 0x200F, 0x061C, 0x2028, 0x2029, 0x200B,
                                0x200C, 0x200D, 0x2060, 0xFEFF})
        EXPECT_EQ(escapesOf(utf8Of(code)), escapedText(utf8Of(code))) << hexOf(code);
}

// An escape cannot be typed as a name: a backslash in a text is itself
// escaped, so the four characters "\xff" never show as the byte 0xff does. In
// a name on Windows, where a backslash can only be a separator, it stays.
TEST(EscapedName, BackslashIsEscapedWhereANameCanHoldIt)
{
    EXPECT_EQ("twin\\\\xff twin\\xff \\\\n", escapedText("twin\\xff twin\xff \\n"));
    EXPECT_EQ(backslashIsSeparator ? "C:\\d\\x.pln" : "C:\\\\d\\\\x.pln", escapedName("C:\\d\\x.pln"));
}

// A name is escaped as a text is, but where a backslash is a separator each
// escaped byte stands in angle brackets, so that "d\\xc2\\x9b" (folders xc2 and
// x9b) never looks like "d" and U+009B.
TEST(EscapedName, EscapesCannotPassForFoldersOnWindows)
{
    const std::string_view bytes = "C:\\d\\xc2\\x9b tab\tU+009B \xc2\x9b latin\xff";
    EXPECT_EQ(backslashIsSeparator ? "C:\\d\\xc2\\x9b tab<09>U+009B <c2><9b> latin<ff>" : escapedText(bytes),
              escapedName(bytes));
}

}  // namespace

#include "display_name.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    std::string_view bytes;
    std::string_view shown;
    bool valid;
};

// Valid UTF-8 stands; control characters and bytes outside UTF-8 are escaped, one way.
TEST(EscapedName, ControlsAndInvalidBytesAreEscaped)
{
    using namespace std::string_view_literals;
    const NameCase cases[] = {
        {"plane.pln", "plane.pln", true},
        {"Kr\xc3\xa4he \xe2\x9c\x88.pln", "Kr\xc3\xa4he \xe2\x9c\x88.pln", true},
        {"back\\slash", "back\\slash", true},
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
        EXPECT_EQ(c.shown, escapedName(c.bytes)) << c.shown;
        EXPECT_EQ(c.valid, isValidUtf8(c.bytes)) << c.shown;
    }
}

}  // namespace

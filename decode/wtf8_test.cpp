#include "wtf8.h"

#include <gtest/gtest.h>

namespace {

using platform::utf16FromWtf8;
using platform::wtf8FromUtf16;

struct Wtf8Case {
    std::u16string_view text;
    std::string_view bytes;
};

// Every UTF-16 text, unpaired surrogates too, has one byte form and comes back from it unchanged.
TEST(Wtf8, RoundTripsEveryUtf16Text)
{
    using namespace std::string_view_literals;
    const Wtf8Case cases[] = {
        {u"plane.pln", "plane.pln"},
        {u"", ""},
        {u"Kr\u00e4he \u2708.pln", "Kr\xc3\xa4he \xe2\x9c\x88.pln"},
        {u"emoji \U0001F6E9", "emoji \xf0\x9f\x9b\xa9"},
        {u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
        {u"lead \xD800.pln", "lead \xed\xa0\x80.pln"},
        {u"trail \xDC00", "trail \xed\xb0\x80"},
        {u"trail then lead \xDC00\xD800", "trail then lead \xed\xb0\x80\xed\xa0\x80"},
        {u"lead at the end \xDBFF", "lead at the end \xed\xaf\xbf"},
        {u"nul\0byte"sv, "nul\0byte"sv},
    };
    for (const Wtf8Case& c : cases) {
        EXPECT_EQ(c.bytes, wtf8FromUtf16(c.text)) << c.bytes;
        std::u16string back;
        EXPECT_TRUE(utf16FromWtf8(c.bytes, back)) << c.bytes;
        EXPECT_EQ(c.text, back) << c.bytes;
    }
}

// Bytes that are no WTF-8 are refused, a surrogate pair in two halves among them.
TEST(Wtf8, RefusesBytesThatAreNoWtf8)
{
    for (const char* bytes : {"latin\xff", "\x80stray", "cut \xe2\x9c", "overlong \xc0\xaf", "overlong \xe0\x80\xaf",
                              "overlong \xf0\x80\x80\xaf", "too high \xf4\x90\x80\x80", "halves \xed\xa0\xbd\xed\xb2\xa9",
                              "missing \xc3x"}) {
        std::u16string text;
        EXPECT_FALSE(utf16FromWtf8(bytes, text)) << bytes;
    }
}

}  // namespace

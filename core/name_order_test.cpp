#include "name_order.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

std::string keyOf(std::string_view name)
{
    std::string key;
    appendOrderKey(key, name);
    return key;
}

struct Ordered {
    std::string_view before;
    std::string_view after;
};

// Names are ordered by their lower case in UTF-16 code units, as Qt orders them.
TEST(NameOrder, KeysOrderAsQtsIgnoringCase)
{
    constexpr Ordered cases[] = {
        {"a.pln", "B.pln"},
        {"Z", "\xc3\xa9"},                          // é is U+00E9, past every ASCII letter
        {"i", "\xc4\xb0"},                          // İ lowers to i and a combining dot
        {"\xc4\xb0", "j"},
        {"\xf0\x9f\x98\x80", "\xef\x80\x80"},       // U+1F600 is a surrogate pair, below U+F000
        {"\xef\x80\x80", "\xff"},                   // a byte that is not UTF-8 reads as U+FFFD
        {"\xce\xa3", "\xcf\x84"},                   // Σ lowers to σ, below τ
    };
    for (const auto& [before, after] : cases)
        EXPECT_LT(keyOf(before), keyOf(after)) << before << " < " << after;
}

// Names that differ only in case, or in what reads the same, have one key.
TEST(NameOrder, EqualKeys)
{
    constexpr Ordered cases[] = {
        {"Plane.PLN", "plane.pln"},
        {"\xc3\x89", "\xc3\xa9"},                   // É and é
        {"\xef\xbb\xbf" "b", "b"},                  // a U+FEFF at the start is left out
        {"a\xff", "a\xef\xbf\xbd"},                 // an undecodable byte and U+FFFD itself
        {"\xe2\x80" "b", "\xef\xbf\xbd\xef\xbf\xbd" "b"},  // each byte of a cut sequence is one U+FFFD
    };
    for (const auto& [one, other] : cases)
        EXPECT_EQ(keyOf(one), keyOf(other)) << one << " = " << other;
}

}  // namespace

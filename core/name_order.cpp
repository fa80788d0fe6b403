/*
 * Turns a name into bytes whose plain comparison gives the lists' order. Pure ASCII names are
 * lowered directly; others are decoded one code point at a time, lowered through a table and
 * written as UTF-16.
 */
#include "name_order.h"

#include "lower_case_table.h"
#include "utf8.h"

#include <algorithm>

namespace {

constexpr char32_t replacement = 0xFFFD;

void appendUnit(std::string& keys, char16_t unit)
{
    keys += static_cast<char>(unit >> 8);
    keys += static_cast<char>(unit & 0xFF);
}

void appendCode(std::string& keys, char32_t code)
{
    if (code < 0x10000) {
        appendUnit(keys, static_cast<char16_t>(code));
        return;
    }
    // U+1F600 leaves 0xF600 here and becomes D83D DE00, which sorts below U+F000.
    code -= 0x10000;
    appendUnit(keys, static_cast<char16_t>(0xD800 + (code >> 10)));
    appendUnit(keys, static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

void appendLowered(std::string& keys, char32_t code)
{
    // Handled apart because a table entry gives just one code point.
    if (code == 0x130) {
        for (const char32_t lower : lowerCaseOfDottedCapitalI)
            appendCode(keys, lower);
        return;
    }
    // The binary search needs the table sorted by from; a code without an entry is kept.
    const auto mapping = std::ranges::lower_bound(lowerCaseMappings, code, {}, &LowerCaseMapping::from);
    appendCode(keys, mapping != lowerCaseMappings.end() && mapping->from == code ? mapping->to : code);
}

}  // namespace

void appendOrderKey(std::string& keys, std::string_view name)
{
    if (std::ranges::all_of(name, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        for (const char c : name)
            appendUnit(keys, static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
        return;
    }
    if (name.starts_with("\xEF\xBB\xBF"))
        name.remove_prefix(3);
    while (!name.empty()) {
        const std::size_t length = utf8SequenceLength(name);
        appendLowered(keys, length == 0 ? replacement : utf8CodePoint(name.substr(0, length)));
        // A stray byte is stepped over singly, so the loop always moves on.
        name.remove_prefix(length == 0 ? 1 : length);
    }
}

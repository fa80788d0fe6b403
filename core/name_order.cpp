#include "name_order.h"

#include "lower_case_table.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr char32_t replacement = 0xFFFD;

// The code point of the valid UTF-8 sequence at the start of bytes and its
// length, or a length of 0 where the first byte starts none.
std::size_t decodeSequence(std::string_view bytes, char32_t& code)
{
    const auto byte = [bytes](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    return length;
}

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
    code -= 0x10000;
    appendUnit(keys, static_cast<char16_t>(0xD800 + (code >> 10)));
    appendUnit(keys, static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

void appendLowered(std::string& keys, char32_t code)
{
    if (code == 0x130) {
        for (const char32_t lower : lowerCaseOfDottedCapitalI)
            appendCode(keys, lower);
        return;
    }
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
        char32_t code = replacement;
        const std::size_t length = decodeSequence(name, code);
        appendLowered(keys, length == 0 ? replacement : code);
        name.remove_prefix(length == 0 ? 1 : length);
    }
}

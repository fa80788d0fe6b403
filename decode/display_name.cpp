#include "display_name.h"

#include "file_system.h"
#include "format_characters.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The length of the valid UTF-8 sequence at the start of bytes, or 0.
std::size_t sequenceLength(std::string_view bytes)
{
    const auto byte = [bytes](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

void appendEscaped(std::string& text, std::string_view sequence)
{
    constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                       '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    switch (sequence[0]) {
    case '\t': text += "\\t"; return;
    case '\n': text += "\\n"; return;
    case '\r': text += "\\r"; return;
    default: break;
    }
    for (const char c : sequence) {
        const auto byte = static_cast<std::uint8_t>(c);
        text += "\\x";
        text += hex[byte >> 4];
        text += hex[byte & 0xF];
    }
}

// The code point of a valid UTF-8 sequence.
char32_t codePointOf(std::string_view sequence)
{
    const auto lead = static_cast<std::uint8_t>(sequence[0]);
    if (sequence.size() == 1)
        return lead;
    char32_t code = lead & (0x7F >> sequence.size());
    for (const char c : sequence.substr(1))
        code = code << 6 | (static_cast<std::uint8_t>(c) & 0x3F);
    return code;
}

bool isControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

bool isFormatCharacter(char32_t code)
{
    if (code < formatCharacterRanges.front().first)
        return false;
    // The first range that ends at code or after it.
    const auto range = std::ranges::lower_bound(formatCharacterRanges, code, {}, &CodePointRange::last);
    return range != formatCharacterRanges.end() && range->first <= code;
}

enum class Backslash : bool { escaped, kept };

std::string escaped(std::string_view bytes, Backslash backslash)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = sequenceLength(bytes.substr(i));
        const std::string_view sequence = bytes.substr(i, length == 0 ? 1 : length);
        const char32_t code = length == 0 ? 0 : codePointOf(sequence);
        if (length == 0 || isControl(code) || isFormatCharacter(code)) {
            appendEscaped(text, sequence);
        } else if (code == '\\' && backslash == Backslash::escaped) {
            text += "\\\\";
        } else {
            text += sequence;
        }
        i += sequence.size();
    }
    return text;
}

}  // namespace

bool isValidUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = sequenceLength(bytes.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string escapedText(std::string_view bytes)
{
    return escaped(bytes, Backslash::escaped);
}

std::string escapedName(std::string_view bytes)
{
    return escaped(bytes, platform::separator == '\\' ? Backslash::kept : Backslash::escaped);
}

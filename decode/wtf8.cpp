/*
 * Converts names between UTF-16 and WTF-8 by way of single code points. Going to bytes, a
 * surrogate pair is joined before it is encoded, while an unpaired surrogate is encoded as it is.
 * Coming back, a pair written as two separate surrogates is refused. The two rules belong
 * together: they leave each text a single byte form.
 */
#include "wtf8.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char32_t firstSurrogate = 0xD800, firstTrailSurrogate = 0xDC00, afterSurrogates = 0xE000;

bool isLeadSurrogate(char32_t unit)
{
    return unit >= firstSurrogate && unit < firstTrailSurrogate;
}

bool isTrailSurrogate(char32_t unit)
{
    return unit >= firstTrailSurrogate && unit < afterSurrogates;
}

// Lets surrogates through to the three-byte branch, so 0xD800 becomes ED A0 80.
void appendCodePoint(std::string& bytes, char32_t point)
{
    const auto byte = [&bytes](char32_t value) { bytes.push_back(static_cast<char>(value)); };
    if (point < 0x80) {
        byte(point);
    } else if (point < 0x800) {
        byte(0xC0 | point >> 6);
        byte(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        byte(0xE0 | point >> 12);
        byte(0x80 | (point >> 6 & 0x3F));
        byte(0x80 | (point & 0x3F));
    } else {
        byte(0xF0 | point >> 18);
        byte(0x80 | (point >> 12 & 0x3F));
        byte(0x80 | (point >> 6 & 0x3F));
        byte(0x80 | (point & 0x3F));
    }
}

// The code point at the start of bytes and its length in bytes, or a length
// of 0 where no well-formed sequence starts. Surrogates pass.
std::size_t decodeSequence(std::string_view bytes, char32_t& point)
{
    // Needs at least one byte; the caller's loop stops before the rest is empty.
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    std::size_t length = 0;
    // The smallest code point that needs this length. Anything below it is an overlong form: E0 80
    // AF yields 0x2F, under 0x800, and is refused.
    char32_t least = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, point = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, point = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, point = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(bytes[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        point = point << 6 | (next & 0x3F);
    }
    // The upper limit matters for lead F4: F4 90 80 80 yields 0x110000.
    return point >= least && point <= 0x10FFFF ? length : 0;
}

}  // namespace

std::string wtf8FromUtf16(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t point = text[i];
        // The increment consumes the trail unit as well. D83D DEE9 gives 0x10000 + 0xF400 + 0x2E9
        // = 0x1F6E9.
        if (isLeadSurrogate(point) && i + 1 < text.size() && isTrailSurrogate(text[i + 1]))
            point = 0x10000 + ((point - firstSurrogate) << 10) + (text[++i] - firstTrailSurrogate);
        appendCodePoint(bytes, point);
    }
    return bytes;
}

bool utf16FromWtf8(std::string_view bytes, std::u16string& text)
{
    text.clear();
    // Enough for any input, as a sequence of one to three bytes gives one unit and one of four
    // bytes gives two.
    text.reserve(bytes.size());
    bool afterLeadSurrogate = false;
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t point = 0;
        const std::size_t length = decodeSequence(bytes.substr(i), point);
        // Only a trail right after a lead is refused; a trail followed by a lead is no pair and
        // passes.
        if (length == 0 || (afterLeadSurrogate && isTrailSurrogate(point)))
            return false;
        afterLeadSurrogate = isLeadSurrogate(point);
        if (point < 0x10000) {
            text.push_back(static_cast<char16_t>(point));
        } else {
            // Less 0x10000, the point has 20 bits, ten for each half: 0x10FFFF leaves 0xFFFFF and
            // becomes DBFF DFFF.
            text.push_back(static_cast<char16_t>(firstSurrogate + ((point - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(firstTrailSurrogate + ((point - 0x10000) & 0x3FF)));
        }
        i += length;
    }
    return true;
}

}  // namespace platform

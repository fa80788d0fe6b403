/*
 * Walks a byte string one UTF-8 sequence at a time and copies each as it stands or writes it as an
 * escape. Both public escaping functions share that walk and differ only in the Escapes style they
 * pass.
 */
#include "display_name.h"

#include "file_system.h"
#include "format_characters.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr std::array<char, 16> hexDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                         '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

// How escapes are written: after a backslash, or, in Windows paths, where a
// backslash is a separator and "\x41" could be a folder named x41, in angle
// brackets, which no Windows name can hold.
enum class Escapes : bool { backslashed, bracketed };

// Needs a non-empty sequence, as it looks at the first byte. The short forms belong to the
// backslashed style; in brackets a tab is <09>.
void appendEscaped(std::string& text, std::string_view sequence, Escapes escapes)
{
    if (escapes == Escapes::backslashed) {
        switch (sequence[0]) {
        case '\t': text += "\\t"; return;
        case '\n': text += "\\n"; return;
        case '\r': text += "\\r"; return;
        default: break;
        }
    }
    for (const char c : sequence) {
        // char may be signed: without the conversion, 0xff could shift to a negative index.
        const auto byte = static_cast<std::uint8_t>(c);
        text += escapes == Escapes::backslashed ? "\\x" : "<";
        text += hexDigits[byte >> 4];
        text += hexDigits[byte & 0xF];
        if (escapes == Escapes::bracketed)
            text += '>';
    }
}

bool isControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// Relies on the ranges being sorted and apart. The search finds the only range that could hold
// code; U+200A, for example, lands on one that starts later, so it is no format character.
bool isFormatCharacter(char32_t code)
{
    if (code < formatCharacterRanges.front().first)
        return false;
    // The first range that ends at code or after it.
    const auto range = std::ranges::lower_bound(formatCharacterRanges, code, {}, &CodePointRange::last);
    return range != formatCharacterRanges.end() && range->first <= code;
}

std::string escaped(std::string_view bytes, Escapes escapes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes.substr(i));
        // An invalid byte is taken alone, so the walk moves on and tries again at the next byte: a
        // cut-off "\xe2\x9c" gives two escapes.
        const std::string_view sequence = bytes.substr(i, length == 0 ? 1 : length);
        // The 0 is only a filler, since the test below looks at length first.
        const char32_t code = length == 0 ? 0 : utf8CodePoint(sequence);
        if (length == 0 || isControl(code) || isFormatCharacter(code))
            appendEscaped(text, sequence, escapes);
        else if (code == '\\' && escapes == Escapes::backslashed)
            text += "\\\\";
        else
            text += sequence;
        i += sequence.size();
    }
    return text;
}

}  // namespace

bool isValidUtf8(std::string_view bytes)
{
    // Stops at the first invalid sequence; empty input counts as valid.
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string escapedText(std::string_view bytes)
{
    return escaped(bytes, Escapes::backslashed);
}

std::string escapedName(std::string_view bytes)
{
    return escaped(bytes, platform::separator == '\\' ? Escapes::bracketed : Escapes::backslashed);
}

#include "name_search.h"

#include "display_name.h"
#include "lower_case_table.h"
#include "utf8.h"

#include <algorithm>

namespace {

bool isAscii(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

char foldedAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char32_t folded(char32_t code)
{
    const auto mapping = std::ranges::lower_bound(caseFoldMappings, code, {}, &LowerCaseMapping::from);
    return mapping != caseFoldMappings.end() && mapping->from == code ? mapping->to : code;
}

// The first count code points of text, folded; text is valid UTF-8 but for
// stray bytes, which stand for U+FFFD.
std::u32string foldedHead(std::string_view text, std::size_t count)
{
    std::u32string head;
    while (!text.empty() && head.size() < count) {
        const std::size_t length = utf8SequenceLength(text);
        head += folded(length == 0 ? 0xFFFD : utf8CodePoint(text.substr(0, length)));
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return head;
}

}  // namespace

std::size_t findByPrefix(const NameList& names, std::string_view prefix, std::size_t start, bool wrap)
{
    const std::size_t count = names.size();
    if (prefix.empty() || start >= count)
        return wrap && !prefix.empty() && count > 0 ? findByPrefix(names, prefix, 0, false) : count;
    const std::u32string wanted = foldedHead(prefix, prefix.size());
    // Printable ASCII without a backslash or a "<": where a name's first bytes
    // are ASCII, its shown text starts with them, or with one of those two
    // where a byte is escaped, which such a prefix never matches.
    const bool plainPrefix = std::ranges::all_of(prefix, [](char c) {
        return c >= 0x20 && c < 0x7F && c != '\\' && c != '<';
    });
    const auto matches = [&](std::string_view name) {
        if (plainPrefix && name.size() >= prefix.size() && std::ranges::all_of(name.substr(0, prefix.size()), isAscii))
            return std::ranges::equal(name.substr(0, prefix.size()), prefix, {}, foldedAscii, foldedAscii);
        if (plainPrefix && std::ranges::all_of(name, isAscii))
            return false;  // shorter than the prefix
        return foldedHead(escapedName(name), wanted.size()) == wanted;
    };
    const std::size_t looked = wrap ? count : count - start;
    for (std::size_t step = 0; step < looked; ++step) {
        const std::size_t row = (start + step) % count;
        if (matches(names[row]))
            return row;
    }
    return count;
}

/*
 * Fills a listing from one pass over a folder and puts it in byte order. The callback appends each
 * wanted name to one shared buffer and records its offset and length. Once the pass has ended,
 * sortByName() gives the entries their keys and sorts them. Only entries move in the sort; the
 * buffer keeps the order in which the names came.
 */
#include "folder_listing.h"

#include "file_system.h"

#include <algorithm>
#include <limits>

namespace {

// The bytes of name from start on, big-endian, zero-padded: comparing two
// keys compares those bytes as unsigned, the first byte weighing most.
std::uint64_t keyOf(std::string_view name, std::size_t start)
{
    // With start 1, "ab" gives 0x6200000000000000: 'b' on top, then zeros.
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i)
        key = key << 8 | (start + i < name.size() ? static_cast<std::uint8_t>(name[start + i]) : 0u);
    return key;
}

}  // namespace

std::error_code FolderListing::read(const platform::HeldFolder& folder, bool withSubfolders)
{
    names.clear();
    entries.clear();
    bool tooLarge = false;
    const std::error_code error = platform::listFolder(folder, [&](const platform::FolderEntry& entry) {
        const bool wanted = entry.kind == platform::EntryKind::file ||
                            (withSubfolders && entry.kind == platform::EntryKind::folder && !entry.link);
        if (entry.hidden || !wanted || tooLarge)
            return;
        // An offset must fit 32 bits and a length 16; beyond that the casts below would cut them.
        if (names.size() + entry.name.size() > std::numeric_limits<std::uint32_t>::max() ||
            entry.name.size() > std::numeric_limits<std::uint16_t>::max()) {
            tooLarge = true;
            return;
        }
        entries.push_back({0, static_cast<std::uint32_t>(names.size()), static_cast<std::uint16_t>(entry.name.size()),
                           entry.kind == platform::EntryKind::folder});
        names += entry.name;
    });
    // On either error the entries gathered so far remain, unsorted and with key 0.
    if (error)
        return error;
    if (tooLarge)
        return std::make_error_code(std::errc::value_too_large);
    sortByName();
    return {};
}

void FolderListing::sortByName()
{
    // Bytes that every name shares decide nothing: the keys start after them.
    std::size_t common = entries.empty() ? 0 : entries.front().length;
    const std::string_view first = entries.empty() ? std::string_view() : nameOf(entries.front());
    for (const Entry& entry : entries) {
        const std::string_view name = nameOf(entry);
        // Keeps mismatch() inside name, which may be shorter than first.
        common = std::min(common, name.size());
        common = static_cast<std::size_t>(std::mismatch(first.begin(), first.begin() + common, name.begin()).first -
                                          first.begin());
    }
    // For "plane-01" and "plane-02" common is 7, so the keys start at '1' and '2'.
    for (Entry& entry : entries)
        entry.key = keyOf(nameOf(entry), common);
    std::ranges::sort(entries, [this, common](const Entry& a, const Entry& b) {
        if (a.key != b.key)
            return a.key < b.key;
        // Equal keys mean only that eight bytes agree, so the rest decides.
        return nameOf(a).substr(common) < nameOf(b).substr(common);
    });
}

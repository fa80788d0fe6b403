/*
 * Reads a folder's entries into two name lists, files and folders, and sorts each without regard
 * to case. Names lie end to end in one byte buffer, and a list of start offsets gives their row
 * order, so sorting moves offsets and leaves the bytes in place. Names are added first and sorted
 * once at the end, by keys built beforehand. The caller's tick runs at intervals throughout.
 */
#include "folder_contents.h"

#include "file_system.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t tickEvery = 4096;

// Adds the name's sort key, its toLower() in UTF-16, to keys as big-endian
// bytes, so that memcmp orders keys by their code units.
void appendKey(std::string& keys, std::string_view name)
{
    const auto appendUnits = [&keys](std::size_t count, const auto& unitAt) {
        const std::size_t at = keys.size();
        keys.resize(at + 2 * count);
        char* out = keys.data() + at;
        for (std::size_t i = 0; i < count; ++i) {
            const char16_t unit = unitAt(i);
            *out++ = static_cast<char>(unit >> 8);
            *out++ = static_cast<char>(unit & 0xFF);
        }
    };
    // Pure ASCII needs no QString: lowering A to Z gives the same units, so "Ab" becomes 00 61 00
    // 62 either way.
    if (std::ranges::all_of(name, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        appendUnits(name.size(), [name](std::size_t i) {
            const char c = name[i];
            return static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        });
        return;
    }
    const QString lower = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toLower();
    appendUnits(static_cast<std::size_t>(lower.size()), [&lower](std::size_t i) {
        return static_cast<char16_t>(lower[static_cast<qsizetype>(i)].unicode());
    });
}

struct SortRow {
    const char* key;
    std::uint32_t keySize;
    std::uint32_t row;
};

}  // namespace

void NameList::add(std::string_view name)
{
    // Taken before the append. The terminator counts too: "ab" then "c" start at 0 and 3.
    starts.push_back(bytes.size());
    bytes.append(name).append(1, '\0');
}

void NameList::sort(const std::function<void()>& tick)
{
    std::string keys;
    keys.reserve(2 * bytes.size());
    std::vector<std::size_t> keyStarts;
    keyStarts.reserve(size() + 1);
    for (std::size_t row = 0; row < size(); ++row) {
        keyStarts.push_back(keys.size());
        appendKey(keys, (*this)[row]);
        if (row % tickEvery == 0)
            tick();
    }
    // The end of the last key, so that each key's size is the next start minus its own.
    keyStarts.push_back(keys.size());
    // Rows point into keys, which must not grow from here on.
    std::vector<SortRow> rows;
    rows.reserve(size());
    for (std::size_t row = 0; row < size(); ++row)
        rows.push_back({keys.data() + keyStarts[row], static_cast<std::uint32_t>(keyStarts[row + 1] - keyStarts[row]),
                        static_cast<std::uint32_t>(row)});
    // Frees the memory before the sort; clear() would keep the capacity.
    std::vector<std::size_t>().swap(keyStarts);

    std::size_t comparisons = 0;
    std::ranges::sort(rows, [&](const SortRow& a, const SortRow& b) {
        if (++comparisons % (16 * tickEvery) == 0)
            tick();
        if (const int byKey = std::memcmp(a.key, b.key, std::min(a.keySize, b.keySize)))
            return byKey < 0;
        // A key that is a prefix of another comes first.
        if (a.keySize != b.keySize)
            return a.keySize < b.keySize;
        // Equal keys fall back to the names' own bytes, so "A.pln" precedes "a.pln". This reads
        // starts, which must stay unchanged until the sort ends.
        return (*this)[a.row] < (*this)[b.row];
    });

    std::vector<std::size_t> sorted;
    sorted.reserve(size());
    for (const SortRow& row : rows)
        sorted.push_back(starts[row.row]);
    starts = std::move(sorted);
}

std::size_t NameList::find(std::string_view name) const
{
    // Compares exact bytes, while the rows are ordered by lowered keys.
    for (std::size_t row = 0; row < size(); ++row)
        if ((*this)[row] == name)
            return row;
    return size();
}

std::error_code readFolder(const std::string& folder, FolderContents& contents, const std::function<void()>& tick)
{
    // Counts skipped entries too, so tick also runs while many hidden ones pass.
    std::size_t seen = 0;
    const std::error_code error = platform::listFolder(folder, [&](const platform::FolderEntry& entry) {
        if (++seen % tickEvery == 0)
            tick();
        if (entry.hidden)
            return;
        if (entry.kind == platform::EntryKind::file)
            contents.files.add(entry.name);
        else if (entry.kind == platform::EntryKind::folder)
            contents.folders.add(entry.name);
    });
    // Names added before the error stay in contents, unsorted.
    if (error)
        return error;
    contents.files.sort(tick);
    contents.folders.sort(tick);
    return {};
}

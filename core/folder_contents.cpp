#include "folder_contents.h"

#include "file_system.h"
#include "name_order.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t tickEvery = 4096;

struct SortRow {
    const char* key;
    std::uint32_t keySize;
    std::uint32_t row;
};

}  // namespace

void NameList::add(std::string_view name)
{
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
        appendOrderKey(keys, (*this)[row]);
        if (row % tickEvery == 0)
            tick();
    }
    keyStarts.push_back(keys.size());
    std::vector<SortRow> rows;
    rows.reserve(size());
    for (std::size_t row = 0; row < size(); ++row)
        rows.push_back({keys.data() + keyStarts[row], static_cast<std::uint32_t>(keyStarts[row + 1] - keyStarts[row]),
                        static_cast<std::uint32_t>(row)});
    std::vector<std::size_t>().swap(keyStarts);

    std::size_t comparisons = 0;
    std::ranges::sort(rows, [&](const SortRow& a, const SortRow& b) {
        if (++comparisons % (16 * tickEvery) == 0)
            tick();
        if (const int byKey = std::memcmp(a.key, b.key, std::min(a.keySize, b.keySize)))
            return byKey < 0;
        if (a.keySize != b.keySize)
            return a.keySize < b.keySize;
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
    for (std::size_t row = 0; row < size(); ++row)
        if ((*this)[row] == name)
            return row;
    return size();
}

std::error_code readFolder(const platform::HeldFolder& folder, FolderContents& contents, const std::function<void()>& tick)
{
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
    if (error)
        return error;
    contents.files.sort(tick);
    contents.folders.sort(tick);
    return {};
}

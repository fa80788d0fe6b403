/*
 * Reads a folder's listing into sorted lists of file and folder names and keeps them sorted
 * through later edits. A row is just a 64-bit start: an offset into the list's shared bytes or,
 * with the top bit set, into its run's own string. Rows are found by binary search on firstRow and
 * names by binary search on order keys, so runs must be non-empty and numbered in turn; insert and
 * erase restore that before they return. Until sort has run, added names stand in listing order.
 */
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

// Runs are made this long by a sort, and split in two when inserts make them
// twice as long, so that an insert moves a few thousand rows at most.
constexpr std::size_t runLength = 2048;

// A name and its order key, which every comparison of a search takes.
class OrderedName {
public:
    explicit OrderedName(std::string_view name) : name(name) { appendOrderKey(key, name); }

    // True when other comes before this name in the lists' order.
    bool follows(std::string_view other, std::string& otherKey) const
    {
        otherKey.clear();
        appendOrderKey(otherKey, other);
        // Names with equal keys go by their bytes, so "A" (0x41) comes before "a" (0x61). sort
        // breaks ties the same way, as the searches need.
        if (otherKey != key)
            return otherKey < key;
        return other < name;
    }

private:
    std::string_view name;
    std::string key;
};

}  // namespace

void NameList::add(std::string_view name)
{
    // Row 2048 opens the second run with firstRow 2048, so rows can be read by number even before
    // sort.
    if (runs.empty() || runs.back().starts.size() == runLength) {
        Run& run = runs.emplace_back();
        run.firstRow = rows;
    }
    runs.back().starts.push_back(bytes.size());
    bytes.append(name).append(1, '\0');
    ++rows;
}

void NameList::sort(const std::function<void()>& tick)
{
    // Every row's name from the list's bytes: those put in since a sort move there.
    std::vector<std::size_t> starts;
    starts.reserve(rows);
    for (Run& run : runs) {
        for (std::size_t i = 0; i < run.starts.size(); ++i) {
            if (run.starts[i] & ownName) {
                const std::string_view name = nameAt(run, i);
                run.starts[i] = bytes.size();
                bytes.append(name).append(1, '\0');
            }
            starts.push_back(run.starts[i]);
        }
    }
    std::vector<Run>().swap(runs);

    const std::size_t count = starts.size();
    const auto nameOf = [&](std::size_t row) -> std::string_view { return bytes.data() + starts[row]; };
    std::string keys;
    keys.reserve(2 * bytes.size());
    std::vector<std::size_t> keyStarts;
    keyStarts.reserve(count + 1);
    for (std::size_t row = 0; row < count; ++row) {
        keyStarts.push_back(keys.size());
        appendOrderKey(keys, nameOf(row));
        if (row % tickEvery == 0)
            tick();
    }
    keyStarts.push_back(keys.size());
    // These rows point into keys, so they are made only once it has stopped growing.
    std::vector<SortRow> sorted;
    sorted.reserve(count);
    for (std::size_t row = 0; row < count; ++row)
        sorted.push_back({keys.data() + keyStarts[row], static_cast<std::uint32_t>(keyStarts[row + 1] - keyStarts[row]),
                          static_cast<std::uint32_t>(row)});
    std::vector<std::size_t>().swap(keyStarts);

    // Counted outside the comparator, which the sort may copy; a tick comes every 16 * 4096 =
    // 65536 comparisons.
    std::size_t comparisons = 0;
    std::ranges::sort(sorted, [&](const SortRow& a, const SortRow& b) {
        if (++comparisons % (16 * tickEvery) == 0)
            tick();
        // A key that is the beginning of another comes first: "ab" before "abc".
        if (const int byKey = std::memcmp(a.key, b.key, std::min(a.keySize, b.keySize)))
            return byKey < 0;
        if (a.keySize != b.keySize)
            return a.keySize < b.keySize;
        return nameOf(a.row) < nameOf(b.row);
    });
    // The key pointers in sorted are dead from here on; only row is read below.
    std::string().swap(keys);

    // 5000 rows give runs starting at rows 0, 2048 and 4096, the last with 904 names.
    for (std::size_t first = 0; first < count; first += runLength) {
        const std::size_t last = std::min(first + runLength, count);
        Run& run = runs.emplace_back();
        run.firstRow = first;
        run.starts.reserve(last - first);
        for (std::size_t i = first; i < last; ++i)
            run.starts.push_back(starts[sorted[i].row]);
    }
}

// The closing NUL gives the view its length. The view holds only until the string it points into
// grows or is rewritten.
std::string_view NameList::nameAt(const Run& run, std::size_t index) const
{
    const std::uint64_t start = run.starts[index];
    return start & ownName ? run.own.data() + (start & ~ownName) : bytes.data() + start;
}

std::string_view NameList::operator[](std::size_t row) const
{
    const Place place = placeOfRow(row);
    return nameAt(runs[place.run], place.index);
}

// Takes the last run whose firstRow is not past row: with runs at 0, 2048 and 4096, row 2048 gives
// run 1, index 0. There must be at least one run.
NameList::Place NameList::placeOfRow(std::size_t row) const
{
    const auto after = std::ranges::upper_bound(runs, row, {}, &Run::firstRow);
    const auto run = static_cast<std::size_t>(after - runs.begin()) - 1;
    return {run, row - runs[run].firstRow};
}

// Picks the last run whose first name comes before name, then searches inside it. The index can be
// one past that run's last row: a name equal to the first of run 1 gives the end of run 0. That
// suits insert, but such a place can't be read directly.
NameList::Place NameList::placeOf(std::string_view name) const
{
    if (runs.empty())
        return {0, 0};
    const OrderedName wanted(name);
    std::string key;
    const auto later =
        std::ranges::partition_point(runs, [&](const Run& run) { return wanted.follows(nameAt(run, 0), key); });
    if (later == runs.begin())
        return {0, 0};
    const Run& run = *(later - 1);
    std::size_t low = 0, high = run.starts.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (wanted.follows(nameAt(run, middle), key))
            low = middle + 1;
        else
            high = middle;
    }
    return {static_cast<std::size_t>(later - runs.begin()) - 1, low};
}

std::size_t NameList::find(std::string_view name) const
{
    if (runs.empty())
        return 0;
    const Place place = placeOf(name);
    const std::size_t row = runs[place.run].firstRow + place.index;
    // Reading by row number turns a place at the end of one run into the start of the next.
    return row < rows && (*this)[row] == name ? row : rows;
}

std::size_t NameList::insert(std::string_view name)
{
    const Place place = placeOf(name);
    if (runs.empty())
        runs.emplace_back();
    Run& run = runs[place.run];
    run.starts.insert(run.starts.begin() + static_cast<std::ptrdiff_t>(place.index), run.own.size() | ownName);
    run.own.append(name).append(1, '\0');
    ++rows;
    // Taken before the split, which may move the runs and leave the reference stale. The split-off
    // run gets its firstRow from the renumbering below.
    const std::size_t row = run.firstRow + place.index;
    if (run.starts.size() >= 2 * runLength)
        splitRun(place.run);
    renumberFrom(place.run + 1);
    return row;
}

void NameList::erase(std::size_t row)
{
    const Place place = placeOfRow(row);
    Run& run = runs[place.run];
    // Counted while the start is still there to find the name; the 1 is its NUL.
    if (run.starts[place.index] & ownName)
        run.ownGone += nameAt(run, place.index).size() + 1;
    run.starts.erase(run.starts.begin() + static_cast<std::ptrdiff_t>(place.index));
    --rows;
    // placeOf reads the first name of a run, so an empty run must not stay.
    if (run.starts.empty()) {
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(place.run));
        renumberFrom(place.run);
        return;
    }
    // Rewrites own once more than half of it is gone, as with 51 of 100 bytes.
    if (2 * run.ownGone > run.own.size())
        compactOwn(run);
    renumberFrom(place.run + 1);
}

// The second half of a run becomes a run of its own, taking its own names with it.
void NameList::splitRun(std::size_t index)
{
    Run second;
    Run& first = runs[index];
    for (std::size_t i = runLength; i < first.starts.size(); ++i) {
        std::uint64_t start = first.starts[i];
        if (start & ownName) {
            const std::string_view name = nameAt(first, i);
            first.ownGone += name.size() + 1;
            start = second.own.size() | ownName;
            second.own.append(name).append(1, '\0');
        }
        second.starts.push_back(start);
    }
    first.starts.resize(runLength);
    // The moved names still lie in first's own string; this drops them and sets ownGone back to 0.
    compactOwn(first);
    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(second));
}

// Copies the names still in use, in row order, and points their starts at the copy. The old string
// is read until the loop ends, so it is replaced last.
void NameList::compactOwn(Run& run)
{
    std::string own;
    for (std::uint64_t& start : run.starts) {
        if (start & ownName) {
            const std::string_view name = run.own.data() + (start & ~ownName);
            start = own.size() | ownName;
            own.append(name).append(1, '\0');
        }
    }
    run.own = std::move(own);
    run.ownGone = 0;
}

// Each number builds on the run before, so run must be the first whose number may be out of date.
// Past the last run, nothing happens.
void NameList::renumberFrom(std::size_t run)
{
    for (; run < runs.size(); ++run)
        runs[run].firstRow = run == 0 ? 0 : runs[run - 1].firstRow + runs[run - 1].starts.size();
}

// Edits can leave equal lists cut into runs at different rows, so other is walked with a run and
// index of its own. With equal row counts, other has a next run whenever one is used up.
bool NameList::sameListing(const NameList& other) const
{
    if (rows != other.rows)
        return false;
    std::size_t otherRun = 0, otherIndex = 0;
    for (const Run& run : runs) {
        for (std::size_t i = 0; i < run.starts.size(); ++i) {
            if (otherIndex == other.runs[otherRun].starts.size()) {
                ++otherRun;
                otherIndex = 0;
            }
            if (nameAt(run, i) != other.nameAt(other.runs[otherRun], otherIndex++))
                return false;
        }
    }
    return true;
}

ListOf listOf(const platform::FolderEntry& entry)
{
    if (entry.hidden)
        return ListOf::neither;
    if (entry.kind == platform::EntryKind::file)
        return ListOf::files;
    return entry.kind == platform::EntryKind::folder ? ListOf::folders : ListOf::neither;
}

// Adds to whatever contents already holds. On an error the names added so far stay in it,
// unsorted.
std::error_code readFolder(const platform::HeldFolder& folder, FolderContents& contents, const std::function<void()>& tick)
{
    std::size_t seen = 0;
    const std::error_code error = platform::listFolder(folder, [&](const platform::FolderEntry& entry) {
        if (++seen % tickEvery == 0)
            tick();
        switch (listOf(entry)) {
        case ListOf::files: contents.files.add(entry.name); break;
        case ListOf::folders: contents.folders.add(entry.name); break;
        case ListOf::neither: break;
        }
    });
    if (error)
        return error;
    contents.files.sort(tick);
    contents.folders.sort(tick);
    return {};
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {
class HeldFolder;
struct FolderEntry;
}  // namespace platform

// The names of a folder's entries as the system gives them, in the lists'
// order (see appendOrderKey); names equal by that order follow the order of
// their bytes. A list is built by add and sort; then a name is put in at its
// place or taken out at a cost that does not grow with the folder: the rows
// are kept in runs of a few thousand, each naming where its names lie, in
// the one block of bytes the listing filled or, for a name put in later, in
// the run's own.
class NameList {
public:
    // Adds a row after the last, as the listing gives it; sort puts the rows
    // in the order above, which find and insert take.
    void add(std::string_view name);
    // Puts the rows in order; tick is called now and then meanwhile.
    void sort(const std::function<void()>& tick = [] {});

    std::size_t size() const { return rows; }
    std::string_view operator[](std::size_t row) const;
    // The row that holds exactly name, or size() when there is none.
    std::size_t find(std::string_view name) const;

    // Puts name, which the list does not hold, at its place; gives its row.
    std::size_t insert(std::string_view name);
    void erase(std::size_t row);

    // The same names in the same order.
    bool sameListing(const NameList& other) const;

private:
    struct Run {
        // Where each row's name starts: in the list's bytes, or with ownName set in own.
        std::vector<std::uint64_t> starts;
        std::string own;          // names put in since the sort, each ended by a NUL
        std::size_t ownGone = 0;  // bytes of own whose names were taken out
        std::size_t firstRow = 0; // the list's row of the run's first name
    };
    struct Place {
        std::size_t run, index;
    };
    static constexpr std::uint64_t ownName = std::uint64_t(1) << 63;

    std::string_view nameAt(const Run& run, std::size_t index) const;
    // The run and place in it of a row.
    Place placeOfRow(std::size_t row) const;
    // The first place whose name does not come before name.
    Place placeOf(std::string_view name) const;
    void splitRun(std::size_t run);
    static void compactOwn(Run& run);
    void renumberFrom(std::size_t run);

    std::string bytes;  // the names as they were added, each ended by a NUL
    std::vector<Run> runs;
    std::size_t rows = 0;
};

// What the browser lists show of one folder.
struct FolderContents {
    NameList files;    // regular files and links to them, hidden ones left out
    NameList folders;  // folders and links to them, hidden ones left out

    bool sameListing(const FolderContents& other) const
    {
        return files.sameListing(other.files) && folders.sameListing(other.folders);
    }
};

// The list of the two that an entry of a folder belongs in, if any.
enum class ListOf : std::uint8_t { files, folders, neither };
ListOf listOf(const platform::FolderEntry& entry);

// Reads folder in one pass of its listing and sorts both lists; tick is called
// now and then meanwhile.
std::error_code readFolder(const platform::HeldFolder& folder, FolderContents& contents,
                           const std::function<void()>& tick = [] {});

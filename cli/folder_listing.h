#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {
class HeldFolder;
}

// The entries of one folder that planesheet decodes or descends into, sorted
// bytewise by name: regular files and links to them and, when asked, folders
// that are not links. Hidden entries, FIFOs, sockets, devices and broken links
// are left out. The names are kept in one buffer, so that a folder of a
// million files costs a few dozen bytes an entry.
class FolderListing {
public:
    // Lists folder in one pass, without a look at each entry of its own.
    std::error_code read(const platform::HeldFolder& folder, bool withSubfolders);

    std::size_t size() const { return entries.size(); }
    std::string_view name(std::size_t index) const { return nameOf(entries[index]); }
    bool isFolder(std::size_t index) const { return entries[index].folder; }

private:
    struct Entry {
        std::uint64_t key;  // eight bytes of the name past the common prefix, for a fast first comparison
        std::uint32_t offset;
        std::uint16_t length;
        bool folder;
    };

    std::string_view nameOf(const Entry& entry) const { return {names.data() + entry.offset, entry.length}; }
    void sortByName();

    std::string names;
    std::vector<Entry> entries;
};

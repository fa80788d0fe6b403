#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {
class HeldFolder;
}

// The names of a folder's entries as the system gives them, in one block of
// bytes, in the lists' order (see appendOrderKey); names equal by that order
// follow the order of their bytes.
class NameList {
public:
    void add(std::string_view name);
    // Puts the rows in the order above; tick is called now and then meanwhile.
    void sort(const std::function<void()>& tick = [] {});

    std::size_t size() const { return starts.size(); }
    std::string_view operator[](std::size_t row) const { return bytes.data() + starts[row]; }
    // The row that holds exactly name, or size() when there is none.
    std::size_t find(std::string_view name) const;

    // The same names, given by the system in the same order.
    bool sameListing(const NameList& other) const { return bytes == other.bytes; }

private:
    std::string bytes;                // every name, in the listing's order, ended by a NUL
    std::vector<std::size_t> starts;  // where each row's name starts in bytes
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

// Reads folder in one pass of its listing and sorts both lists; tick is called
// now and then meanwhile.
std::error_code readFolder(const platform::HeldFolder& folder, FolderContents& contents,
                           const std::function<void()>& tick = [] {});

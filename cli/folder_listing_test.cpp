/*
 * Checks the listing on real temporary folders in two ways: against an order written out by hand,
 * and against a plain listing made with std::filesystem. Both tests go through read(), which turns
 * a listing into pairs of name and folder flag that can be compared whole. The first covers the
 * kinds of entry one by one, the second many names of arbitrary bytes.
 */
#include "folder_listing.h"
#include "file_system.h"
#include "plane_builder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Listed = std::vector<std::pair<std::string, bool>>;  // name, is a folder

Listed listed(const FolderListing& listing)
{
    Listed names;
    for (std::size_t i = 0; i < listing.size(); ++i)
        names.emplace_back(listing.name(i), listing.isFolder(i));
    return names;
}

// The same rule written plainly: visible regular files (links followed) and
// visible folders that are not links, sorted bytewise by name.
Listed referenceListing(const fs::path& folder, bool withSubfolders)
{
    // is_regular_file() and is_directory() follow links, so a broken link is neither and drops
    // out, while a link to a folder needs the is_symlink() test to be kept out.
    Listed names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.'))
            continue;
        if (entry.is_regular_file())
            names.emplace_back(name, false);
        else if (withSubfolders && entry.is_directory() && !entry.is_symlink())
            names.emplace_back(name, true);
    }
    // Names in one folder are unique, so the flag in the pair never decides the order.
    std::ranges::sort(names);
    return names;
}

Listed read(const fs::path& folder, bool withSubfolders)
{
    platform::HeldFolder held;
    FolderListing listing;
    // An error_code converts to true on failure, so EXPECT_FALSE asks for success.
    EXPECT_FALSE(held.open(folder.string()));
    EXPECT_FALSE(listing.read(held, withSubfolders));
    return listed(listing);
}

// Files and links to files are in, FIFOs, hidden entries and broken links out;
// folders only when asked and never through a link; bytewise order.
TEST(FolderListing, KeepsFilesAndRealFoldersInByteOrder)
{
    TemporaryFolder folder;
    const fs::path& path = folder.path();
    // The names that start with \xc3 and \xff must come after "~" (0x7e); compared as signed chars
    // they would come first.
    for (const char* name : {"b.pln", "B.pln", "a.pln", "\xc3\xa9.pln", "\xff.pln", ".hidden.pln", "~.pln"})
        std::ofstream(path / name) << "x";
    fs::create_directory(path / "sub");
    fs::create_directory(path / ".hidden-sub");
    ASSERT_EQ(0, mkfifo((path / "fifo").c_str(), 0600));
    fs::create_symlink("a.pln", path / "link-to-file");
    fs::create_symlink("sub", path / "link-to-folder");
    fs::create_symlink("missing", path / "broken");

    const Listed files{{"B.pln", false}, {"a.pln", false}, {"b.pln", false}, {"link-to-file", false},
                       {"~.pln", false}, {"\xc3\xa9.pln", false}, {"\xff.pln", false}};
    EXPECT_EQ(files, read(path, false));
    Listed withFolders = files;
    // "sub" belongs at index 4, between "link-to-file" and "~.pln".
    withFolders.insert(withFolders.begin() + 4, {"sub", true});
    EXPECT_EQ(withFolders, read(path, true));
}

// On a few thousand names of arbitrary bytes the listing equals the plain one.
TEST(FolderListing, AgreesWithAPlainListingOnThousandsOfNames)
{
    TemporaryFolder folder;
    const fs::path& path = folder.path();
    // The fixed seed makes the same names in every run.
    std::mt19937 random(7);
    // Bytes start at 1 because a name cannot hold a NUL; a slash is dropped below, which may leave
    // a name shorter or empty.
    std::uniform_int_distribution<int> length(1, 24), byte(1, 255), kind(0, 19);
    // Names that start with "plane-0000" agree in their first eight bytes, so when the folder has
    // no common prefix their keys tie and the full comparison has to order them. The "." prefix
    // makes hidden entries.
    const std::string prefixes[] = {"", "plane-", "plane-0000", "."};
    for (int i = 0; i < 3000; ++i) {
        std::string name = prefixes[i % 4];
        for (int n = length(random); n > 0; --n)
            if (const char c = static_cast<char>(byte(random)); c != '/')
                name += c;
        // symlink_status() does not follow links, so a broken link made earlier counts as a name
        // in use. An empty name leads to the folder itself and is skipped too.
        if (name == "." || name == ".." || fs::exists(fs::symlink_status(path / name)))
            continue;
        switch (kind(random)) {
        case 0: fs::create_directory(path / name); break;
        case 1: ASSERT_EQ(0, mkfifo((path / name).c_str(), 0600)); break;
        // An odd i makes a broken link, an even i a link to the folder itself.
        case 2: fs::create_symlink(i % 2 ? "missing" : ".", path / name); break;
        default: std::ofstream(path / name).close(); break;
        }
    }
    for (const bool withSubfolders : {false, true})
        EXPECT_EQ(referenceListing(path, withSubfolders), read(path, withSubfolders)) << withSubfolders;
}

}  // namespace

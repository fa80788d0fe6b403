/*
 * Checks on Windows which entries a listing keeps and how it orders them. The test makes files and
 * folders in a temporary folder, hides some through their attributes, and compares what read()
 * returns with an order written out by hand, first without and then with subfolders.
 */
#include "folder_listing.h"
#include "file_system_fixture.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Listed = std::vector<std::pair<std::string, bool>>;  // name, is a folder

// Opens and lists the folder, expecting both to succeed, and copies the names out, since the views
// that name() returns point into the listing, which ends with this function.
Listed read(const std::string& folder, bool withSubfolders)
{
    platform::HeldFolder held;
    FolderListing listing;
    EXPECT_FALSE(held.open(folder));
    EXPECT_FALSE(listing.read(held, withSubfolders));
    Listed names;
    for (std::size_t i = 0; i < listing.size(); ++i)
        names.emplace_back(listing.name(i), listing.isFolder(i));
    return names;
}

// Files are in, hidden entries (a leading dot, the hidden or the system
// attribute) out; folders only when asked; bytewise order, which is the order
// of code points, not of UTF-16 units.
TEST(FolderListing, KeepsVisibleFilesAndFoldersInByteOrder)
{
    TemporaryFolder folder;
    const auto path = [&folder](const char* name) { return streamPath(platform::joinPath(folder.text(), name)); };
    // The last two non-ASCII names are U+FF21 and U+1F6E9. In UTF-16 the second starts with the
    // unit 0xD83D, below 0xFF21, and would sort first; in UTF-8 0xEF comes before 0xF0.
    for (const char* name : {"b.pln", "Z.pln", "a.pln", "\xc3\xa9.pln", "\xef\xbc\xa1.pln", "\xf0\x9f\x9b\xa9.pln",
                             "~.pln", ".hidden.pln", "hidden.pln", "system.pln"})
        std::ofstream(path(name)) << "x";
    for (const char* name : {"sub", ".hidden-sub", "hidden-sub"})
        fs::create_directory(path(name));
    // Attributes can be set only once the entries exist. The names with a leading dot get none, so
    // the dot alone has to hide them.
    ASSERT_TRUE(SetFileAttributesW(path("hidden.pln").c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesW(path("system.pln").c_str(), FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(SetFileAttributesW(path("hidden-sub").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY));

    const Listed files{{"Z.pln", false},
                       {"a.pln", false},
                       {"b.pln", false},
                       {"~.pln", false},
                       {"\xc3\xa9.pln", false},
                       {"\xef\xbc\xa1.pln", false},
                       {"\xf0\x9f\x9b\xa9.pln", false}};
    EXPECT_EQ(files, read(folder.text(), false));
    Listed withFolders = files;
    // 's' lies between 'b' and '~', hence index 3.
    withFolders.insert(withFolders.begin() + 3, {"sub", true});
    EXPECT_EQ(withFolders, read(folder.text(), true));
}

}  // namespace

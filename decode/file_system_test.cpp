#include "file_system_fixture.h"

#include <filesystem>
#include <map>
#include <string>

namespace {

using platform::EntryKind;

// Composed and decomposed forms of the same letter: two names that no file
// system here folds into one.
const std::string composed = "\xc3\xa4";
const std::string decomposed = "a\xcc\x88";

// A path is the folder, the separator and the name, with no special case for a folder that ends in one.
TEST(JoinPath, FolderSeparatorAndName)
{
    const std::string separator(1, platform::separator);
    EXPECT_EQ("planes" + separator + "a.pln", platform::joinPath("planes", "a.pln"));
    EXPECT_EQ("planes" + separator + separator + "a.pln", platform::joinPath("planes" + separator, "a.pln"));
    EXPECT_EQ(separator + "a.pln", platform::joinPath("", "a.pln"));
}

// An entry is listed with what it is, by its exact bytes; a dot file is hidden.
TEST_F(FileSystem, ListsEveryEntryWithItsKind)
{
    write("plane.pln", "x");
    write(".hidden", "x");
    write("Kr" + composed + "he \xf0\x9f\x9b\xa9.pln", "x");
    write("Kr" + decomposed + "he.pln", "x");
    std::filesystem::create_directory(folder.path() / "sub");

    const std::map<std::string, Listed> expected{
        {"plane.pln", {EntryKind::file, false, false}},
        {".hidden", {EntryKind::file, false, true}},
        {"Kr" + composed + "he \xf0\x9f\x9b\xa9.pln", {EntryKind::file, false, false}},
        {"Kr" + decomposed + "he.pln", {EntryKind::file, false, false}},
        {"sub", {EntryKind::folder, false, false}},
    };
    EXPECT_EQ(expected, list());
}

// A folder that is not there, or a file, cannot be listed, and says why.
TEST_F(FileSystem, ListingAMissingFolderFails)
{
    EXPECT_EQ(std::errc::no_such_file_or_directory,
              platform::listFolder(pathOf("missing"), [](const platform::FolderEntry&) {}));
    EXPECT_EQ(std::errc::no_such_file_or_directory, platform::listFolder("", [](const platform::FolderEntry&) {}));
    write("file", "x");
    EXPECT_EQ(std::errc::not_a_directory, platform::listFolder(pathOf("file"), [](const platform::FolderEntry&) {}));
}

// Two names that differ only in their bytes open their own files.
TEST_F(FileSystem, OpenUsesTheExactBytesOfTheName)
{
    write("twin" + composed, "first");
    write("twin" + decomposed, "second");
    EXPECT_EQ("first", readAll(pathOf("twin" + composed)));
    EXPECT_EQ("second", readAll(pathOf("twin" + decomposed)));
}

// A folder opens as no file, and a missing file says so.
TEST_F(FileSystem, OpenRefusesWhatIsNoFile)
{
    std::filesystem::create_directory(folder.path() / "sub");
    platform::ReadOnlyFile file;
    EXPECT_EQ(make_error_code(platform::FileSystemError::notRegularFile), file.open(pathOf("sub")));
    platform::ReadOnlyFile missing;
    EXPECT_EQ(std::errc::no_such_file_or_directory, missing.open(pathOf("missing")));
}

// Only the named file is removed, never a folder.
TEST_F(FileSystem, RemoveTouchesOnlyTheNamedFile)
{
    write("twin" + composed, "x");
    write("twin" + decomposed, "x");
    std::filesystem::create_directory(folder.path() / "sub");

    EXPECT_FALSE(platform::removeFile(pathOf("twin" + composed)));
    EXPECT_FALSE(exists("twin" + composed));
    EXPECT_TRUE(exists("twin" + decomposed));
    EXPECT_EQ(make_error_code(platform::FileSystemError::isFolder), platform::removeFile(pathOf("sub")));
    EXPECT_TRUE(exists("sub"));
    EXPECT_EQ(std::errc::no_such_file_or_directory, platform::removeFile(pathOf("missing")));
}

// The current folder comes as the system gives it, by its exact bytes.
TEST_F(FileSystem, CurrentFolder)
{
    const std::filesystem::path before = std::filesystem::current_path();
    const std::string here = pathOf("here " + composed);
    std::filesystem::create_directory(streamPath(here));
    std::filesystem::current_path(streamPath(here));
    std::string current;
    EXPECT_FALSE(platform::currentFolder(current));
    EXPECT_EQ(here, current);
    std::filesystem::current_path(before);
}

// What a path is.
TEST_F(FileSystem, EntryKind)
{
    write("file", "x");
    EntryKind kind{};
    EXPECT_FALSE(platform::entryKind(pathOf("file"), kind));
    EXPECT_EQ(EntryKind::file, kind);
    EXPECT_FALSE(platform::entryKind(folder.text(), kind));
    EXPECT_EQ(EntryKind::folder, kind);
    EXPECT_EQ(std::errc::no_such_file_or_directory, platform::entryKind(pathOf("missing"), kind));
}

}  // namespace

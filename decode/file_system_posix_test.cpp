#include "file_system_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

using platform::EntryKind;

// FIFOs, links and names outside UTF-8 are listed as they are; a link with what it leads to.
TEST_F(FileSystem, ListsFifosLinksAndNamesOutsideUtf8)
{
    write("plane.pln", "x");
    write("latin\xff.pln", "x");
    write("latin\xef\xbf\xbd.pln", "x");
    std::filesystem::create_directory(folder.path() / "sub");
    ASSERT_EQ(0, mkfifo(pathOf("fifo").c_str(), 0600));
    ASSERT_EQ(0, symlink("plane.pln", pathOf("to-file").c_str()));
    ASSERT_EQ(0, symlink("sub", pathOf("to-folder").c_str()));
    ASSERT_EQ(0, symlink("missing", pathOf("broken").c_str()));

    const std::map<std::string, Listed> expected{
        {"plane.pln", {EntryKind::file, false, false}},
        {"latin\xff.pln", {EntryKind::file, false, false}},
        {"latin\xef\xbf\xbd.pln", {EntryKind::file, false, false}},
        {"sub", {EntryKind::folder, false, false}},
        {"fifo", {EntryKind::other, false, false}},
        {"to-file", {EntryKind::file, true, false}},
        {"to-folder", {EntryKind::folder, true, false}},
        {"broken", {EntryKind::other, true, false}},
    };
    EXPECT_EQ(expected, list());
}

// A FIFO at the path when the open happens is refused at once, not waited on.
TEST_F(FileSystem, OpenRefusesAFifoWithoutWaiting)
{
    ASSERT_EQ(0, mkfifo(pathOf("swapped.pln").c_str(), 0600));
    platform::ReadOnlyFile file;
    EXPECT_EQ(make_error_code(platform::FileSystemError::notRegularFile), file.open(pathOf("swapped.pln")));
}

// Two names that differ only in bytes that are not UTF-8 open their own files.
TEST_F(FileSystem, OpenUsesTheExactBytesOfNamesOutsideUtf8)
{
    write("twin\xff", "first");
    write("twin\xef\xbf\xbd", "second");
    EXPECT_EQ("first", readAll(pathOf("twin\xff")));
    EXPECT_EQ("second", readAll(pathOf("twin\xef\xbf\xbd")));
}

// A link is removed itself, never its target; a FIFO is not removed.
TEST_F(FileSystem, RemoveTouchesALinkNotItsTarget)
{
    write("target", "x");
    write("twin\xff", "x");
    write("twin\xef\xbf\xbd", "x");
    ASSERT_EQ(0, symlink("target", pathOf("link").c_str()));
    ASSERT_EQ(0, mkfifo(pathOf("fifo").c_str(), 0600));

    EXPECT_FALSE(platform::removeFile(pathOf("link")));
    EXPECT_FALSE(exists("link"));
    EXPECT_TRUE(exists("target"));
    EXPECT_FALSE(platform::removeFile(pathOf("twin\xff")));
    EXPECT_FALSE(exists("twin\xff"));
    EXPECT_TRUE(exists("twin\xef\xbf\xbd"));
    EXPECT_EQ(make_error_code(platform::FileSystemError::notRegularFile), platform::removeFile(pathOf("fifo")));
    EXPECT_TRUE(exists("fifo"));
}

// A current folder that was removed gives the reason.
TEST_F(FileSystem, CurrentFolderThatWasRemoved)
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::create_directory(folder.path() / "gone\xff");
    std::filesystem::current_path(folder.path() / "gone\xff");
    std::string current;
    EXPECT_FALSE(platform::currentFolder(current));
    EXPECT_EQ(pathOf("gone\xff"), current);
    std::filesystem::remove(folder.path() / "gone\xff");
    EXPECT_EQ(std::errc::no_such_file_or_directory, platform::currentFolder(current));
    std::filesystem::current_path(before);
}

// What a path is, following links.
TEST_F(FileSystem, EntryKindFollowsLinks)
{
    ASSERT_EQ(0, symlink(".", pathOf("here").c_str()));
    EntryKind kind{};
    EXPECT_FALSE(platform::entryKind(pathOf("here"), kind));
    EXPECT_EQ(EntryKind::folder, kind);
}

}  // namespace

#include "display_name.h"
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

// A path is made absolute against the current folder and cleaned step by step, its bytes kept.
TEST_F(FileSystem, AbsolutePathCleansTheSteps)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/", "/"},
        {"//", "/"},
        {"/a/b/", "/a/b"},
        {"/a//b/./c", "/a/b/c"},
        {"/a/b/../c", "/a/c"},
        {"/..", "/"},
        {"/a/../..", "/"},
        {"/a/.b/..c", "/a/.b/..c"},
        {"/D\xff/x.pln", "/D\xff/x.pln"},
    };
    for (const auto& [path, expected] : cases) {
        std::string absolute;
        EXPECT_FALSE(platform::absolutePath(path, absolute)) << path;
        EXPECT_EQ(expected, absolute) << path;
    }
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    std::string absolute;
    EXPECT_FALSE(platform::absolutePath("x/../y\xff/", absolute));
    EXPECT_EQ(pathOf("y\xff"), absolute);
    EXPECT_EQ(std::errc::no_such_file_or_directory, platform::absolutePath("", absolute));
    std::filesystem::current_path(before);
}

// The folder and the last name of a clean absolute path; a root is its own folder.
TEST_F(FileSystem, ParentFolderAndLastName)
{
    const struct {
        std::string_view path, folder, name;
    } cases[] = {
        {"/", "/", ""},
        {"/a", "/", "a"},
        {"/a/b\xff", "/a", "b\xff"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(row.folder, platform::parentFolder(row.path)) << row.path;
        EXPECT_EQ(row.name, platform::lastName(row.path)) << row.path;
    }
}

// The volumes start with the root, and each mount point comes once.
TEST_F(FileSystem, MountedVolumesStartWithTheRoot)
{
    const std::vector<platform::Volume> volumes = platform::mountedVolumes();
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ("/", volumes.front().root);
    for (std::size_t i = 1; i < volumes.size(); ++i)
        EXPECT_LT(volumes[i - 1].root, volumes[i].root);
}

// A folder whose bytes are not UTF-8 has a text name that leads to the same folder.
TEST_F(FileSystem, TextNameLeadsToTheSameFolder)
{
    std::filesystem::create_directory(folder.path() / "D\xff");
    struct stat original {};
    ASSERT_EQ(0, stat(pathOf("D\xff").c_str(), &original));
    bool used = false;
    const std::error_code error = platform::withTextName(pathOf("D\xff"), [&](const std::string& name) {
        used = true;
        EXPECT_TRUE(isValidUtf8(name)) << name;
        struct stat named {};
        ASSERT_EQ(0, stat(name.c_str(), &named));
        EXPECT_EQ(original.st_ino, named.st_ino);
        EXPECT_EQ(original.st_dev, named.st_dev);
    });
    if (error == std::errc::not_supported)
        GTEST_SKIP() << "this system has no text names for folders";
    EXPECT_FALSE(error);
    EXPECT_TRUE(used);
}

}  // namespace

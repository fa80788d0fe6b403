#include "display_name.h"
#include "file_system_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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

}  // namespace

// A held folder: the folder that was opened, whatever its path leads to later.
class HeldFolder : public FileSystem {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder.path() / "shown");
        std::filesystem::create_directories(folder.path() / "elsewhere");
        write("shown/a.pln", "shown");
        write("elsewhere/a.pln", "elsewhere");
        ASSERT_FALSE(held.open(pathOf("shown")));
    }

    // Renames the shown folder away and puts a link to another folder in its place.
    void swapForLink() const
    {
        std::filesystem::rename(folder.path() / "shown", folder.path() / "moved");
        std::filesystem::create_directory_symlink(folder.path() / "elsewhere", folder.path() / "shown");
    }

    platform::HeldFolder held;
};

// Reads and removals touch the held folder after its path was swapped for a link.
TEST_F(HeldFolder, TouchesTheFolderItOpenedAfterASwap)
{
    swapForLink();
    EXPECT_FALSE(held.isAt(pathOf("shown")));
    EXPECT_TRUE(held.isAt(pathOf("moved")));

    platform::ReadOnlyFile file;
    ASSERT_FALSE(file.open(held, "a.pln"));
    std::array<std::uint8_t, 16> buffer{};
    std::size_t count = 0;
    ASSERT_FALSE(file.read(buffer, count));
    EXPECT_EQ("shown", std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count)));

    EXPECT_FALSE(platform::removeFile(held, "a.pln"));
    EXPECT_FALSE(exists("moved/a.pln"));
    EXPECT_TRUE(exists("elsewhere/a.pln"));
}

// The held folder is listed, not what its path leads to now.
TEST_F(HeldFolder, ListsTheFolderItOpened)
{
    write("shown/b.pln", "x");
    swapForLink();
    std::vector<std::string> names;
    ASSERT_FALSE(platform::listFolder(held, [&names](const platform::FolderEntry& entry) {
        names.emplace_back(entry.name);
    }));
    std::ranges::sort(names);
    EXPECT_EQ((std::vector<std::string>{"a.pln", "b.pln"}), names);
}

// One entry looked at alone is what the listing says of it, in the held folder; a missing one fails.
TEST_F(HeldFolder, LookAtEntryTellsWhatTheListingTells)
{
    write("shown/.hidden.pln", "x");
    write("shown/latin\xff.pln", "x");
    std::filesystem::create_directory(folder.path() / "shown" / "sub");
    ASSERT_EQ(0, mkfifo(pathOf("shown/fifo").c_str(), 0600));
    ASSERT_EQ(0, symlink("a.pln", pathOf("shown/to-file").c_str()));
    ASSERT_EQ(0, symlink("sub", pathOf("shown/to-folder").c_str()));
    ASSERT_EQ(0, symlink("missing", pathOf("shown/broken").c_str()));
    swapForLink();

    std::map<std::string, Listed> listed, looked;
    ASSERT_FALSE(platform::listFolder(held, [&](const platform::FolderEntry& entry) {
        listed.emplace(entry.name, Listed{entry.kind, entry.link, entry.hidden});
        const std::string name(entry.name);
        platform::FolderEntry alone{};
        EXPECT_FALSE(platform::lookAtEntry(held, name, alone)) << name;
        EXPECT_EQ(name, alone.name);
        looked.emplace(name, Listed{alone.kind, alone.link, alone.hidden});
    }));
    EXPECT_EQ(8u, listed.size());
    EXPECT_EQ(listed, looked);
    platform::FolderEntry entry{};
    EXPECT_EQ(std::errc::no_such_file_or_directory, platform::lookAtEntry(held, "b.pln", entry));
}

// A subfolder is opened itself: a link in its place is refused, not followed.
TEST_F(HeldFolder, OpenSubfolderRefusesALink)
{
    std::filesystem::create_directory(folder.path() / "shown" / "sub");
    std::filesystem::create_directory_symlink(folder.path() / "elsewhere", folder.path() / "shown" / "link");
    platform::HeldFolder sub;
    EXPECT_FALSE(sub.openSubfolder(held, "sub"));
    EXPECT_TRUE(sub.isAt(pathOf("shown/sub")));
    EXPECT_TRUE(sub.openSubfolder(held, "link"));
    EXPECT_FALSE(sub.isOpen());
}

// Names of more than one step are refused, and nothing is touched.
TEST_F(HeldFolder, RefusesNamesOfMoreThanOneStep)
{
    std::filesystem::create_directory(folder.path() / "shown" / "sub");
    write("shown/sub/a.pln", "x");
    using namespace std::string_view_literals;
    for (const std::string_view name : {""sv, "."sv, ".."sv, "../elsewhere/a.pln"sv, "sub/a.pln"sv, "a\0b"sv}) {
        platform::ReadOnlyFile file;
        platform::HeldFolder sub;
        EXPECT_EQ(std::errc::invalid_argument, file.open(held, name)) << name;
        EXPECT_EQ(std::errc::invalid_argument, platform::removeFile(held, name)) << name;
        EXPECT_EQ(std::errc::invalid_argument, sub.openSubfolder(held, name)) << name;
        platform::FolderEntry entry{};
        EXPECT_EQ(std::errc::invalid_argument, platform::lookAtEntry(held, name, entry)) << name;
    }
    EXPECT_TRUE(exists("elsewhere/a.pln"));
    EXPECT_TRUE(exists("shown/sub/a.pln"));
}

// A folder replaced by another folder of the same name is no longer the held one.
TEST_F(HeldFolder, AFolderPutInItsPlaceIsAnother)
{
    std::filesystem::rename(folder.path() / "shown", folder.path() / "moved");
    std::filesystem::create_directory(folder.path() / "shown");
    EXPECT_FALSE(held.isAt(pathOf("shown")));
    const platform::HeldFolder moved = std::move(held);
    EXPECT_TRUE(moved.isAt(pathOf("moved")));
    EXPECT_FALSE(held.isOpen());
}

// The parent of a held subfolder is the folder that holds it now; a root holds itself.
TEST_F(HeldFolder, OpenParentIsTheFolderThatHoldsItNow)
{
    std::filesystem::create_directory(folder.path() / "shown" / "sub");
    platform::HeldFolder sub;
    ASSERT_FALSE(sub.openSubfolder(held, "sub"));
    platform::HeldFolder parent;
    ASSERT_FALSE(parent.openParent(sub));
    EXPECT_EQ(held.identity(), parent.identity());
    std::filesystem::rename(folder.path() / "shown" / "sub", folder.path() / "elsewhere" / "sub");
    ASSERT_FALSE(parent.openParent(sub));
    EXPECT_TRUE(parent.isAt(pathOf("elsewhere")));
    platform::HeldFolder root;
    ASSERT_FALSE(root.open("/"));
    ASSERT_FALSE(parent.openParent(root));
    EXPECT_EQ(root.identity(), parent.identity());
}

// A path that leads to no folder is not held: a FIFO says so at once, unopened.
TEST_F(HeldFolder, OpenRefusesWhatIsNoFolder)
{
    ASSERT_EQ(0, mkfifo(pathOf("fifo").c_str(), 0600));
    platform::HeldFolder other;
    EXPECT_EQ(std::errc::not_a_directory, other.open(pathOf("shown/a.pln")));
    EXPECT_EQ(std::errc::not_a_directory, other.open(pathOf("fifo")));
    EXPECT_EQ(std::errc::no_such_file_or_directory, other.open(pathOf("gone")));
    EXPECT_FALSE(other.isOpen());
}

// A ".." after a link steps back from where the link leads, as the system opens
// the path (and cat does); every other step keeps the name given, links too.
TEST_F(FileSystem, AbsolutePathStepsBackFromWhereALinkLeads)
{
    std::filesystem::create_directories(folder.path() / "real" / "deep");
    write("real/a.pln", "real");
    write("a.pln", "beside the link");
    ASSERT_EQ(0, symlink("real/deep", pathOf("link").c_str()));
    ASSERT_EQ(0, symlink(pathOf("real/deep").c_str(), pathOf("absolute").c_str()));
    ASSERT_EQ(0, symlink("link", pathOf("chain").c_str()));
    ASSERT_EQ(0, symlink("loop", pathOf("loop").c_str()));
    const std::pair<std::string, std::string> cases[] = {
        {"link/../a.pln", "real/a.pln"},
        {"absolute/../a.pln", "real/a.pln"},
        {"chain/../a.pln", "real/a.pln"},
        {"link/../../a.pln", "a.pln"},
        {"link/./../deep/../a.pln", "real/a.pln"},
        {"link/sub/../a.pln", "link/a.pln"},
        {"link/a.pln", "link/a.pln"},
        {"real/deep/../a.pln", "real/a.pln"},
    };
    for (const auto& [path, expected] : cases) {
        std::string absolute;
        EXPECT_FALSE(platform::absolutePath(pathOf(path), absolute)) << path;
        EXPECT_EQ(pathOf(expected), absolute) << path;
    }
    std::string absolute;
    EXPECT_EQ(std::errc::too_many_symbolic_link_levels, platform::absolutePath(pathOf("loop/.."), absolute));
}

#include "file_system_fixture.h"
#include "owned_handle.h"

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using platform::EntryKind;

std::wstring wide(const std::string& path)
{
    return streamPath(path).native();
}

// Opens path as another program might: share is what it lets others do meanwhile.
OwnedHandle holdOpen(const std::string& path, DWORD share)
{
    return owned(CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Wine names an open entry by the path it was opened at: removing it through
// its handle, or asking the handle for its path, after its folder moved goes
// by the old path.
bool underWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::error_code windowsError(DWORD code)
{
    return {static_cast<int>(code), std::system_category()};
}

// Hidden and system entries are hidden like dot files.
TEST_F(FileSystem, HiddenAndSystemAttributesHide)
{
    for (const char* name : {"hidden", "system", "plain"})
        write(name, "x");
    std::filesystem::create_directory(folder.path() / "hidden folder");
    ASSERT_TRUE(SetFileAttributesW(wide(pathOf("hidden")).c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesW(wide(pathOf("system")).c_str(), FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(SetFileAttributesW(wide(pathOf("hidden folder")).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY));

    const std::map<std::string, Listed> expected{
        {"hidden", {EntryKind::file, false, true}},
        {"system", {EntryKind::file, false, true}},
        {"plain", {EntryKind::file, false, false}},
        {"hidden folder", {EntryKind::folder, false, true}},
    };
    EXPECT_EQ(expected, list());
}

// A file held open by another program that shares nothing gives Windows' reason; open and remove wait for nothing.
TEST_F(FileSystem, AFileHeldWithoutSharingGivesTheSharingViolation)
{
    write("held.pln", "x");
    const OwnedHandle held = holdOpen(pathOf("held.pln"), 0);
    ASSERT_TRUE(held);
    platform::ReadOnlyFile file;
    EXPECT_EQ(windowsError(ERROR_SHARING_VIOLATION), file.open(pathOf("held.pln")));
    EXPECT_EQ(windowsError(ERROR_SHARING_VIOLATION), platform::removeFile(pathOf("held.pln")));
}

// A file open for reading locks nobody out: others may still write, rename and remove it.
TEST_F(FileSystem, AnOpenFileLocksNobodyOut)
{
    write("open.pln", "x");
    platform::ReadOnlyFile file;
    ASSERT_FALSE(file.open(pathOf("open.pln")));
    EXPECT_TRUE(holdOpen(pathOf("open.pln"), FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));
    EXPECT_TRUE(MoveFileW(wide(pathOf("open.pln")).c_str(), wide(pathOf("moved.pln")).c_str()));
    EXPECT_FALSE(platform::removeFile(pathOf("moved.pln")));
}

// A device is no regular file.
TEST(FileSystemDevices, OpenRefusesADevice)
{
    platform::ReadOnlyFile file;
    EXPECT_EQ(make_error_code(platform::FileSystemError::notRegularFile), file.open("NUL"));
}

// Bytes that are no WTF-8, and a NUL that would end the name early, name nothing.
TEST_F(FileSystem, NamesThatAreNoWtf8AreInvalid)
{
    using namespace std::string_literals;
    write("twin", "x");
    for (const std::string& name : {"latin\xff"s, "twin\0.pln"s, "halves \xed\xa0\xbd\xed\xb2\xa9"s}) {
        const std::string path = pathOf(name);
        platform::ReadOnlyFile file;
        EntryKind kind{};
        EXPECT_EQ(windowsError(ERROR_INVALID_NAME), file.open(path));
        EXPECT_EQ(windowsError(ERROR_INVALID_NAME), platform::entryKind(path, kind));
        EXPECT_EQ(windowsError(ERROR_INVALID_NAME), platform::removeFile(path));
        EXPECT_EQ(windowsError(ERROR_INVALID_NAME), platform::listFolder(path, [](const platform::FolderEntry&) {}));
    }
    EXPECT_TRUE(exists("twin"));
}

// A name with an unpaired surrogate is listed, opened and removed by its WTF-8 bytes.
TEST_F(FileSystem, NamesWithUnpairedSurrogatesRoundTrip)
{
    const std::string name = "lone \xed\xa0\x80.pln";
    OwnedHandle created = owned(
        CreateFileW(wide(pathOf(name)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!created)
        GTEST_SKIP() << "this file system takes no unpaired surrogates in names (Wine does not)";
    created.reset();
    EXPECT_EQ((std::map<std::string, Listed>{{name, {EntryKind::file, false, false}}}), list());
    EXPECT_EQ("", readAll(pathOf(name)));
    EXPECT_FALSE(platform::removeFile(pathOf(name)));
    EXPECT_FALSE(exists(name));
}

// Links are listed with what they lead to and removed themselves, never their targets.
TEST_F(FileSystem, LinksLeadToTheirTargetsAndAreRemovedThemselves)
{
    write("target", "x");
    std::filesystem::create_directory(folder.path() / "sub");
    const auto link = [this](const char* name, const char* target, DWORD flags) {
        const bool made = CreateSymbolicLinkW(wide(pathOf(name)).c_str(), wide(target).c_str(),
                                              flags | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
        const DWORD attributes = GetFileAttributesW(wide(pathOf(name)).c_str());
        return made && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    };
    if (!link("to-file", "target", 0))
        GTEST_SKIP() << "this system makes no symbolic links (Wine does not; Windows needs developer mode)";
    ASSERT_TRUE(link("to-folder", "sub", SYMBOLIC_LINK_FLAG_DIRECTORY));
    ASSERT_TRUE(link("broken", "missing", 0));

    const std::map<std::string, Listed> expected{
        {"target", {EntryKind::file, false, false}},
        {"sub", {EntryKind::folder, false, false}},
        {"to-file", {EntryKind::file, true, false}},
        {"to-folder", {EntryKind::folder, true, false}},
        {"broken", {EntryKind::other, true, false}},
    };
    EXPECT_EQ(expected, list());
    EntryKind kind{};
    EXPECT_FALSE(platform::entryKind(pathOf("to-folder"), kind));
    EXPECT_EQ(EntryKind::folder, kind);
    for (const char* name : {"to-file", "to-folder", "broken"}) {
        EXPECT_FALSE(platform::removeFile(pathOf(name))) << name;
        EXPECT_FALSE(exists(name)) << name;
    }
    EXPECT_TRUE(exists("target"));
    EXPECT_TRUE(exists("sub"));
}

// Paths that name their root are cleaned step by step, their bytes kept: trailing dots and spaces too.
TEST(FileSystemPaths, AbsolutePathCleansRootedPaths)
{
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\", "C:\\"},
        {"c:\\planes", "C:\\planes"},
        {"C:/a//b/./c/", "C:\\a\\b\\c"},
        {"C:\\a\\b\\..\\c", "C:\\a\\c"},
        {"C:\\a\\..\\..", "C:\\"},
        {"C:\\a.\\b \\..c", "C:\\a.\\b \\..c"},
        {"C:\\lone \xed\xa0\x80\\x.pln", "C:\\lone \xed\xa0\x80\\x.pln"},
        {"\\\\server\\share", "\\\\server\\share\\"},
        {"//server/share/a/../..", "\\\\server\\share\\"},
        {"\\\\server\\share\\a\\.\\b", "\\\\server\\share\\a\\b"},
        {"\\\\?\\C:\\a\\..\\b", "\\\\?\\C:\\b"},
        {"\\\\?\\UNC\\server\\share\\..", "\\\\?\\UNC\\server\\share\\"},
    };
    for (const auto& [path, expected] : cases) {
        std::string absolute;
        EXPECT_FALSE(platform::absolutePath(path, absolute)) << path;
        EXPECT_EQ(expected, absolute) << path;
    }
}

// Relative paths go from the current folder, "\x" from its drive's root, "D:x" from the drive's own folder.
TEST_F(FileSystem, AbsolutePathGoesFromTheCurrentFolder)
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    std::string current;
    ASSERT_FALSE(platform::currentFolder(current));
    ASSERT_EQ(':', current[1]) << current;
    const std::string currentRoot = current.substr(0, 3);
    const char otherDrive = current[0] == 'Q' ? 'R' : 'Q';
    const std::pair<std::string, std::string> cases[] = {
        {"x\\..\\y\xed\xa0\x80\\", current + "\\y\xed\xa0\x80"},
        {".", current},
        {"\\top", currentRoot + "top"},
        {"/", currentRoot},
        {current.substr(0, 2) + "x", current + "\\x"},
        {current.substr(0, 2), current},
        {std::string{otherDrive} + ":x", std::string{otherDrive} + ":\\x"},
    };
    for (const auto& [path, expected] : cases) {
        std::string absolute;
        EXPECT_FALSE(platform::absolutePath(path, absolute)) << path;
        EXPECT_EQ(expected, absolute) << path;
    }
    std::filesystem::current_path(before);
}

// An empty path, and a server without a share, name nothing.
TEST(FileSystemPaths, AbsolutePathRefusesWhatNamesNothing)
{
    for (const auto& [path, reason] : std::vector<std::pair<std::string, DWORD>>{
             {"", ERROR_PATH_NOT_FOUND}, {"\\\\server", ERROR_BAD_PATHNAME}, {"\\\\server\\", ERROR_BAD_PATHNAME}}) {
        std::string absolute;
        EXPECT_EQ(windowsError(reason), platform::absolutePath(path, absolute)) << path;
    }
}

// The folder and the last name of a clean absolute path; a root, with its separator, is its own folder.
TEST(FileSystemPaths, ParentFolderAndLastName)
{
    const struct {
        std::string_view path, folder, name;
    } cases[] = {
        {"C:\\", "C:\\", ""},
        {"C:\\a", "C:\\", "a"},
        {"C:\\a\\b\xed\xa0\x80", "C:\\a", "b\xed\xa0\x80"},
        {"\\\\server\\share\\", "\\\\server\\share\\", ""},
        {"\\\\server\\share\\a", "\\\\server\\share\\", "a"},
        {"\\\\server\\share\\a\\b", "\\\\server\\share\\a", "b"},
        {"\\\\?\\C:\\", "\\\\?\\C:\\", ""},
        {"\\\\?\\C:\\a", "\\\\?\\C:\\", "a"},
        {"\\\\?\\UNC\\server\\share\\a", "\\\\?\\UNC\\server\\share\\", "a"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(row.folder, platform::parentFolder(row.path)) << row.path;
        EXPECT_EQ(row.name, platform::lastName(row.path)) << row.path;
    }
}

// The root is the root of the system's drive.
TEST(FileSystemVolumes, RootIsTheSystemDrivesRoot)
{
    const char* systemDrive = std::getenv("SystemDrive");
    ASSERT_NE(nullptr, systemDrive);
    EXPECT_EQ(std::string(systemDrive) + "\\", platform::rootFolder());
}

// The label a drive has, as the system reads it.
std::string labelOf(const std::string& root)
{
    std::vector<wchar_t> label(MAX_PATH + 1);
    if (!GetVolumeInformationW(wide(root).c_str(), label.data(), static_cast<DWORD>(label.size()), nullptr, nullptr,
                               nullptr, nullptr, 0))
        return {};
    return platform::wtf8FromUtf16(std::u16string(label.data(), label.data() + wcslen(label.data())));
}

// The volumes are the drives, the root first, each once, with its label by its exact bytes.
TEST(FileSystemVolumes, MountedVolumesAreTheDrivesWithTheRootFirst)
{
    const std::string root = platform::rootFolder();
    const std::string before = labelOf(root);
    // Wine takes a new label but goes on reading the old one: then the one it reads is expected.
    SetVolumeLabelW(wide(root).c_str(), wide("Pl\xc3\xa4ne \xf0\x9f\x9b\xa9").c_str());
    const std::string label = labelOf(root);
    const std::vector<platform::Volume> volumes = platform::mountedVolumes();
    SetVolumeLabelW(wide(root).c_str(), wide(before).c_str());

    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(root, volumes.front().root);
    EXPECT_EQ(label, volumes.front().name);
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        const std::string& drive = volumes[i].root;
        EXPECT_TRUE(drive.size() == 3 && drive[0] >= 'A' && drive[0] <= 'Z' && drive.substr(1) == ":\\") << drive;
        if (i > 1) {
            EXPECT_LT(volumes[i - 1].root, drive);
        }
        if (i > 0) {
            EXPECT_NE(root, drive);
        }
    }
}

}  // namespace

// A held folder: the folder that was opened, whatever its path leads to later.
class HeldFolder : public FileSystem {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(streamPath(pathOf("shown")));
        write("shown\\a.pln", "shown");
        ASSERT_FALSE(held.open(pathOf("shown")));
    }

    // Renames the shown folder away and puts another folder, with a file of the same name, in its place.
    void swapForAnotherFolder() const
    {
        std::filesystem::rename(streamPath(pathOf("shown")), streamPath(pathOf("moved")));
        std::filesystem::create_directory(streamPath(pathOf("shown")));
        write("shown\\a.pln", "elsewhere");
    }

    std::string readHeld(std::string_view name) const
    {
        platform::ReadOnlyFile file;
        EXPECT_FALSE(file.open(held, name)) << name;
        std::array<std::uint8_t, 16> buffer{};
        std::size_t count = 0;
        EXPECT_FALSE(file.read(buffer, count));
        return std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
    }

    platform::HeldFolder held;
};

// Reads and removals touch the held folder after it was moved and another put in its place.
TEST_F(HeldFolder, TouchesTheFolderItOpenedAfterASwap)
{
    swapForAnotherFolder();
    EXPECT_FALSE(held.isAt(pathOf("shown")));
    EXPECT_TRUE(held.isAt(pathOf("moved")));
    EXPECT_EQ("shown", readHeld("a.pln"));
    if (underWine())
        GTEST_SKIP() << "Wine removes an entry by the path it was opened at, not through its handle";
    EXPECT_FALSE(platform::removeFile(held, "a.pln"));
    EXPECT_FALSE(exists("moved\\a.pln"));
    EXPECT_TRUE(exists("shown\\a.pln"));
}

// A removal through the held folder removes its own entry.
TEST_F(HeldFolder, RemovesItsOwnEntry)
{
    write("shown\\b.pln", "x");
    EXPECT_FALSE(platform::removeFile(held, "b.pln"));
    EXPECT_FALSE(exists("shown\\b.pln"));
    EXPECT_TRUE(exists("shown\\a.pln"));
}

// The held folder is listed, with the kinds and the hidden and system attributes of a listing by path.
TEST_F(HeldFolder, ListsTheFolderItOpened)
{
    for (const char* name : {"shown\\hidden", "shown\\system", "shown\\Pl\xc3\xa4ne \xf0\x9f\x9b\xa9.pln"})
        write(name, "x");
    std::filesystem::create_directory(streamPath(pathOf("shown\\sub")));
    ASSERT_TRUE(SetFileAttributesW(wide(pathOf("shown\\hidden")).c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesW(wide(pathOf("shown\\system")).c_str(), FILE_ATTRIBUTE_SYSTEM));
    swapForAnotherFolder();

    std::map<std::string, Listed> listed;
    ASSERT_FALSE(platform::listFolder(held, [&listed](const platform::FolderEntry& entry) {
        listed.emplace(entry.name, Listed{entry.kind, entry.link, entry.hidden});
    }));
    const std::map<std::string, Listed> expected{
        {"a.pln", {EntryKind::file, false, false}},
        {"hidden", {EntryKind::file, false, true}},
        {"system", {EntryKind::file, false, true}},
        {"Pl\xc3\xa4ne \xf0\x9f\x9b\xa9.pln", {EntryKind::file, false, false}},
        {"sub", {EntryKind::folder, false, false}},
    };
    EXPECT_EQ(expected, listed);
}

// One entry looked at alone is what the listing says of it, in the held folder; a missing one fails.
TEST_F(HeldFolder, LookAtEntryTellsWhatTheListingTells)
{
    for (const char* name : {"shown\\hidden", "shown\\system", "shown\\.dot", "shown\\Pl\xc3\xa4ne.pln"})
        write(name, "x");
    std::filesystem::create_directory(streamPath(pathOf("shown\\sub")));
    ASSERT_TRUE(SetFileAttributesW(wide(pathOf("shown\\hidden")).c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesW(wide(pathOf("shown\\system")).c_str(), FILE_ATTRIBUTE_SYSTEM));
    swapForAnotherFolder();

    std::map<std::string, Listed> listed, looked;
    ASSERT_FALSE(platform::listFolder(held, [&](const platform::FolderEntry& entry) {
        listed.emplace(entry.name, Listed{entry.kind, entry.link, entry.hidden});
        const std::string name(entry.name);
        platform::FolderEntry alone{};
        EXPECT_FALSE(platform::lookAtEntry(held, name, alone)) << name;
        EXPECT_EQ(name, alone.name);
        looked.emplace(name, Listed{alone.kind, alone.link, alone.hidden});
    }));
    EXPECT_EQ(6u, listed.size());
    EXPECT_EQ(listed, looked);
    platform::FolderEntry entry{};
    EXPECT_EQ(std::errc::no_such_file_or_directory, platform::lookAtEntry(held, "b.pln", entry));
    EXPECT_EQ(std::errc::invalid_argument, platform::lookAtEntry(held, "sub\\a.pln", entry));
}

// An empty held folder lists nothing, and a listing twice over lists the same.
TEST_F(HeldFolder, ListsAnEmptyFolderAndListsAgain)
{
    platform::HeldFolder empty;
    std::filesystem::create_directory(streamPath(pathOf("shown\\empty")));
    ASSERT_FALSE(empty.openSubfolder(held, "empty"));
    int count = 0;
    EXPECT_FALSE(platform::listFolder(empty, [&count](const platform::FolderEntry&) { ++count; }));
    EXPECT_EQ(0, count);
    for (int round = 0; round < 2; ++round) {
        count = 0;
        EXPECT_FALSE(platform::listFolder(held, [&count](const platform::FolderEntry&) { ++count; }));
        EXPECT_EQ(2, count) << round;
    }
}

// A subfolder is opened relative to the held folder; a file is no subfolder.
TEST_F(HeldFolder, OpenSubfolderOpensItsOwnEntry)
{
    std::filesystem::create_directory(streamPath(pathOf("shown\\sub")));
    write("shown\\sub\\b.pln", "sub");
    platform::HeldFolder sub;
    ASSERT_FALSE(sub.openSubfolder(held, "sub"));
    EXPECT_TRUE(sub.isAt(pathOf("shown\\sub")));
    swapForAnotherFolder();
    EXPECT_TRUE(sub.isAt(pathOf("moved\\sub")));
    platform::HeldFolder file;
    EXPECT_EQ(std::errc::not_a_directory, file.openSubfolder(held, "a.pln"));
    EXPECT_FALSE(file.isOpen());
}

// A link or a junction in the subfolder's place is refused, not followed.
TEST_F(HeldFolder, OpenSubfolderRefusesALink)
{
    std::filesystem::create_directory(streamPath(pathOf("elsewhere")));
    const bool made = CreateSymbolicLinkW(wide(pathOf("shown\\link")).c_str(), wide(pathOf("elsewhere")).c_str(),
                                          SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const DWORD attributes = GetFileAttributesW(wide(pathOf("shown\\link")).c_str());
    if (!made || attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "this system makes no symbolic links (Wine does not; Windows needs developer mode)";
    platform::HeldFolder sub;
    EXPECT_TRUE(sub.openSubfolder(held, "link"));
    EXPECT_FALSE(sub.isOpen());
    EXPECT_FALSE(platform::removeFile(held, "link"));
    EXPECT_FALSE(exists("shown\\link"));
    EXPECT_TRUE(exists("elsewhere"));
}

// The parent of a held subfolder is the folder that holds it now.
TEST_F(HeldFolder, OpenParentIsTheFolderThatHoldsItNow)
{
    std::filesystem::create_directory(streamPath(pathOf("shown\\sub")));
    std::filesystem::create_directory(streamPath(pathOf("other")));
    platform::HeldFolder sub;
    ASSERT_FALSE(sub.openSubfolder(held, "sub"));
    platform::HeldFolder parent;
    ASSERT_FALSE(parent.openParent(sub));
    EXPECT_EQ(held.identity(), parent.identity());
    if (underWine())
        GTEST_SKIP() << "Wine gives a handle the path it was opened at, not the path it has now";
    std::filesystem::rename(streamPath(pathOf("shown\\sub")), streamPath(pathOf("other\\sub")));
    ASSERT_FALSE(parent.openParent(sub));
    EXPECT_NE(held.identity(), parent.identity());
    EXPECT_TRUE(parent.isAt(pathOf("other")));
}

// A folder is never removed as a file; a file held without sharing gives Windows' reason.
TEST_F(HeldFolder, RemoveTouchesOnlyFiles)
{
    std::filesystem::create_directory(streamPath(pathOf("shown\\sub")));
    write("shown\\locked.pln", "x");
    EXPECT_EQ(make_error_code(platform::FileSystemError::isFolder), platform::removeFile(held, "sub"));
    EXPECT_TRUE(exists("shown\\sub"));
    const OwnedHandle locked = holdOpen(pathOf("shown\\locked.pln"), 0);
    ASSERT_TRUE(locked);
    EXPECT_EQ(windowsError(ERROR_SHARING_VIOLATION), platform::removeFile(held, "locked.pln"));
    platform::ReadOnlyFile file;
    EXPECT_EQ(windowsError(ERROR_SHARING_VIOLATION), file.open(held, "locked.pln"));
    EXPECT_EQ(make_error_code(platform::FileSystemError::notRegularFile), file.open(held, "sub"));
}

// Names of more than one step, or naming a stream, are refused, and nothing is touched.
TEST_F(HeldFolder, RefusesNamesOfMoreThanOneStep)
{
    std::filesystem::create_directory(streamPath(pathOf("shown\\sub")));
    write("shown\\sub\\a.pln", "x");
    write("elsewhere.pln", "x");
    using namespace std::string_view_literals;
    for (const std::string_view name : {""sv, "."sv, ".."sv, "..\\elsewhere.pln"sv, "sub\\a.pln"sv, "sub/a.pln"sv,
                                        "a.pln:stream"sv, "a\0b"sv}) {
        platform::ReadOnlyFile file;
        platform::HeldFolder sub;
        EXPECT_EQ(std::errc::invalid_argument, file.open(held, name)) << name;
        EXPECT_EQ(std::errc::invalid_argument, platform::removeFile(held, name)) << name;
        EXPECT_EQ(std::errc::invalid_argument, sub.openSubfolder(held, name)) << name;
    }
    EXPECT_TRUE(exists("elsewhere.pln"));
    EXPECT_TRUE(exists("shown\\sub\\a.pln"));
    EXPECT_TRUE(exists("shown\\a.pln"));
}

// A name that is no WTF-8 names nothing.
TEST_F(HeldFolder, RefusesNamesThatAreNoWtf8)
{
    platform::ReadOnlyFile file;
    EXPECT_EQ(windowsError(ERROR_INVALID_NAME), file.open(held, "latin\xff"));
    EXPECT_EQ(windowsError(ERROR_INVALID_NAME), platform::removeFile(held, "latin\xff"));
}

// A folder replaced by another folder of the same name is no longer the held one; a moved handle goes along.
TEST_F(HeldFolder, AFolderPutInItsPlaceIsAnother)
{
    swapForAnotherFolder();
    EXPECT_FALSE(held.isAt(pathOf("shown")));
    const platform::HeldFolder moved = std::move(held);
    EXPECT_TRUE(moved.isAt(pathOf("moved")));
    EXPECT_FALSE(held.isOpen());
    EXPECT_FALSE(moved.isAt(pathOf("moved\\a.pln")));
}

// A path that leads to no folder is not held.
TEST_F(HeldFolder, OpenRefusesWhatIsNoFolder)
{
    platform::HeldFolder other;
    EXPECT_EQ(std::errc::not_a_directory, other.open(pathOf("shown\\a.pln")));
    EXPECT_EQ(std::errc::not_a_directory, other.open("NUL"));
    EXPECT_EQ(windowsError(ERROR_FILE_NOT_FOUND), other.open(pathOf("gone")));
    EXPECT_EQ(windowsError(ERROR_PATH_NOT_FOUND), other.open(""));
    EXPECT_FALSE(other.isOpen());
}

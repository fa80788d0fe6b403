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

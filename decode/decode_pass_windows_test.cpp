#include "decode_pass.h"
#include "file_system_fixture.h"

#include <windows.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace {

// Whether anyone holds path open: an open that shares nothing fails while anyone does.
bool heldOpen(const std::string& path)
{
    const HANDLE handle =
        CreateFileW(streamPath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(handle);
    return false;
}

// A file in a drive's root decodes through the two separators of the join, as one in a folder does.
TEST(DecodePlaneFileOnWindows, DecodesInADriveRootAndInAFolder)
{
    const std::string name = "aethervane-root-" + std::to_string(std::random_device()()) + ".pln";
    try {
        PlaneBuilder().name("Root Kestrel").type(60).writeTo(std::filesystem::path("C:\\") / name);
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "C:\\ is not writable here";
    }
    TemporaryFolder folder;
    PlaneBuilder().name("Folder Kestrel").type(64).writeTo(folder.path() / name);

    PlaneSheet inRoot;
    EXPECT_EQ("C:\\\\" + name, platform::joinPath("C:\\", name));
    EXPECT_FALSE(decodePlaneFile("C:\\", name, inRoot));
    PlaneSheet inFolder;
    EXPECT_FALSE(decodePlaneFile(folder.text(), name, inFolder));
    std::filesystem::remove(std::filesystem::path("C:\\") / name);

    EXPECT_EQ("Root Kestrel", inRoot.planeName);
    EXPECT_EQ("Corvane", inRoot.planeType);
    EXPECT_EQ("Folder Kestrel", inFolder.planeName);
    EXPECT_NE("", inFolder.planeType);
}

// No decode leaves a file open, whatever it met.
TEST(DecodePlaneFileOnWindows, ClosesTheFile)
{
    TemporaryFolder folder;
    PlaneBuilder().name("Kestrel").type(60).writeTo(folder.path() / "a");
    PlaneBuilder(2000).name(std::string(1500, 'n')).writeTo(folder.path() / "b");
    std::filesystem::create_directory(folder.path() / "sub");
    PlaneSheet sheet;
    for (const char* name : {"a", "b", "sub"}) {
        (void)decodePlaneFile(folder.text(), name, sheet);
        EXPECT_FALSE(heldOpen(platform::joinPath(folder.text(), name))) << name;
    }
    EXPECT_EQ(maxNameLength, sheet.planeName.size());
}

}  // namespace

#include "sheet_batch_testing.h"
#include "plane_builder.h"

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file swapped for a folder between the listing and the open is refused unread.
TEST(SheetBatch, RefusesAFileThatBecameAFolderAfterTheListing)
{
    TemporaryFolder folder;
    PlaneBuilder().name("First").writeTo(folder.path() / "a.pln");
    PlaneBuilder().name("Second").writeTo(folder.path() / "b.pln");
    const auto held = std::make_shared<platform::HeldFolder>();
    ASSERT_FALSE(held->open(folder.text()));
    FolderListing listing;
    ASSERT_FALSE(listing.read(*held, false));
    fs::remove(folder.path() / "a.pln");
    fs::create_directory(folder.path() / "a.pln");

    const BatchRun run = runBatch(false, [&](SheetBatch& batch) { batch.visitListing(folder.text(), held, std::move(listing)); });
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("planesheet: " + folder.text() + "\\a.pln: not a regular file\n", run.errors);
    EXPECT_EQ(std::vector<std::string>{folder.text() + "\\b.pln"}, run.files);
}

// Depth first in name order, joined with backslashes: a subfolder's files come
// at its place among the files; a hidden folder is left out; a folder given
// with either separator at its end gets no second one.
TEST(SheetBatch, WalksSubfoldersAtTheirPlaceInNameOrder)
{
    TemporaryFolder folder;
    const fs::path& root = folder.path();
    fs::create_directories(root / "m" / "n");
    fs::create_directory(root / "h");
    for (const char* file : {"a.pln", "z.pln", "m/x.pln", "m/n/y.pln", "h/w.pln"})
        PlaneBuilder().writeTo(root / file);
    ASSERT_TRUE(SetFileAttributesW((root / "h").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY));

    for (const std::string end : {"\\", "/"}) {
        const BatchRun run = runBatch(true, [&](SheetBatch& batch) { batch.visit(folder.text() + end); });
        EXPECT_EQ(0, run.status) << end;
        EXPECT_EQ("", run.errors) << end;
        const std::string base = folder.text() + end;
        EXPECT_EQ((std::vector<std::string>{base + "a.pln", base + "m\\n\\y.pln", base + "m\\x.pln", base + "z.pln"}),
                  run.files)
            << end;
    }
}

}  // namespace

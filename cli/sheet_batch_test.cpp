#include "sheet_batch_testing.h"
#include "plane_builder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file swapped for a FIFO between the listing and the open is refused unread, not waited on.
TEST(SheetBatch, RefusesAFileThatBecameAFifoAfterTheListing)
{
    TemporaryFolder folder;
    PlaneBuilder().name("First").writeTo(folder.path() / "a.pln");
    PlaneBuilder().name("Second").writeTo(folder.path() / "b.pln");
    const auto held = std::make_shared<platform::HeldFolder>();
    ASSERT_FALSE(held->open(folder.text()));
    FolderListing listing;
    ASSERT_FALSE(listing.read(*held, false));
    fs::remove(folder.path() / "a.pln");
    ASSERT_EQ(0, mkfifo((folder.path() / "a.pln").c_str(), 0600));

    const BatchRun run = runBatch(false, [&](SheetBatch& batch) { batch.visitListing(folder.text(), held, std::move(listing)); });
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("planesheet: " + folder.text() + "/a.pln: not a regular file\n", run.errors);
    EXPECT_EQ(std::vector<std::string>{folder.text() + "/b.pln"}, run.files);
}

// Depth first in name order: a subfolder's files come at its place among the
// files; a linked folder is not followed; a folder given with a separator at
// its end gets no second one.
TEST(SheetBatch, WalksSubfoldersAtTheirPlaceInNameOrder)
{
    TemporaryFolder folder;
    const fs::path& root = folder.path();
    fs::create_directories(root / "m" / "n");
    for (const char* file : {"a.pln", "z.pln", "m/x.pln", "m/n/y.pln"})
        PlaneBuilder().writeTo(root / file);
    fs::create_directory_symlink("m", root / "l");
    ASSERT_EQ(0, mkfifo((root / "m" / "fifo").c_str(), 0600));

    const BatchRun run = runBatch(true, [&](SheetBatch& batch) { batch.visit(folder.text() + "/"); });
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.errors);
    const std::string base = folder.text() + "/";
    EXPECT_EQ((std::vector<std::string>{base + "a.pln", base + "m/n/y.pln", base + "m/x.pln", base + "z.pln"}),
              run.files);
}

}  // namespace

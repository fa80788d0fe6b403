#include "sheet_batch_testing.h"
#include "plane_builder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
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

// A subfolder swapped for a link to a folder outside the tree after its
// parent was listed is refused, not followed.
TEST(SheetBatch, RefusesASubfolderThatBecameALinkAfterTheListing)
{
    TemporaryFolder folder;
    const fs::path tree = folder.path() / "tree";
    fs::create_directories(tree / "sub");
    fs::create_directory(folder.path() / "outside");
    PlaneBuilder().name("Inside").writeTo(tree / "sub" / "a.pln");
    PlaneBuilder().name("Outside").writeTo(folder.path() / "outside" / "a.pln");
    const auto held = std::make_shared<platform::HeldFolder>();
    ASSERT_FALSE(held->open(tree.string()));
    FolderListing listing;
    ASSERT_FALSE(listing.read(*held, true));
    fs::rename(tree / "sub", tree / "away");
    fs::create_directory_symlink(folder.path() / "outside", tree / "sub");

    const BatchRun run = runBatch(true, [&](SheetBatch& batch) { batch.visitListing(tree.string(), held, std::move(listing)); });
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("planesheet: " + tree.string() + "/sub: Not a directory\n", run.errors);
    EXPECT_TRUE(run.files.empty());
}

// While another thread keeps swapping a subfolder for a link to a folder
// outside the tree and back, no walk ever decodes a file from outside.
TEST(SheetBatch, NeverFollowsALinkSwappedInDuringTheWalk)
{
    TemporaryFolder folder;
    const fs::path tree = folder.path() / "tree";
    for (const char* sub : {"tree", "tree/a", "tree/a/sub", "outside"})
        fs::create_directory(folder.path() / sub);
    for (const char* file : {"tree/0.pln", "tree/a/1.pln", "tree/a/sub/2.pln", "tree/z.pln"})
        PlaneBuilder().name("Inside").writeTo(folder.path() / file);
    for (const char* file : {"outside/1.pln", "outside/2.pln", "outside/3.pln"})
        PlaneBuilder().name("Outside").writeTo(folder.path() / file);

    std::atomic<bool> stop = false;
    std::atomic<long> swaps = 0;
    std::thread racer([&] {
        const std::string sub = (tree / "a").string(), away = (tree / "a-away").string();
        const std::string outside = (folder.path() / "outside").string();
        while (!stop) {
            std::rename(sub.c_str(), away.c_str());
            symlink(outside.c_str(), sub.c_str());
            unlink(sub.c_str());
            std::rename(away.c_str(), sub.c_str());
            ++swaps;
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int runs = 0;
    bool outsideRead = false;
    for (; runs < 20'000 && !outsideRead && std::chrono::steady_clock::now() < deadline; ++runs) {
        const BatchRun run = runBatch(true, [&](SheetBatch& batch) { batch.visit(tree.string()); }, runs % 2 ? 4 : 1);
        outsideRead = run.output.find("Outside") != std::string::npos;
    }
    stop = true;
    racer.join();
    EXPECT_FALSE(outsideRead) << "after " << runs << " runs";
    EXPECT_LT(0, swaps.load());
}

}  // namespace

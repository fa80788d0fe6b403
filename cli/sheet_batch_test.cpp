#include "sheet_batch_testing.h"
#include "plane_builder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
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

// A stream that keeps what is written to it and calls onFirstWrite once,
// before the first write: the moment the walk writes out its first block.
class StreamWithAHook {
public:
    explicit StreamWithAHook(std::function<void()> onFirstWrite) : onFirstWrite(std::move(onFirstWrite))
    {
        file = fopencookie(this, "w", {nullptr, &StreamWithAHook::write, nullptr, nullptr});
    }
    ~StreamWithAHook() { std::fclose(file); }
    StreamWithAHook(const StreamWithAHook&) = delete;
    StreamWithAHook& operator=(const StreamWithAHook&) = delete;

    std::FILE* file;
    std::string text;

private:
    static ssize_t write(void* cookie, const char* data, std::size_t size)
    {
        auto& stream = *static_cast<StreamWithAHook*>(cookie);
        if (stream.onFirstWrite)
            std::exchange(stream.onFirstWrite, nullptr)();
        stream.text.append(data, size);
        return static_cast<ssize_t>(size);
    }

    std::function<void()> onFirstWrite;
};

// A folder let go to spare descriptors is walked on only where it is still
// the folder that holds the one just walked: where the tree was moved
// meanwhile, the rest of every folder up to one still held is reported, and
// nothing outside is read.
TEST(SheetBatch, ReportsTheFoldersOfATreeMovedDuringTheWalk)
{
    TemporaryFolder folder;
    constexpr int depth = 70;  // deeper than the walk holds open
    fs::path level = folder.path() / "tree";
    std::vector<fs::path> levels;
    for (int i = 0; i <= depth; ++i, level /= "d") {
        fs::create_directory(level);
        levels.push_back(level);
        PlaneBuilder().name("a " + std::to_string(i)).writeTo(level / "a.pln");
        PlaneBuilder().name("z " + std::to_string(i)).writeTo(level / "z.pln");
    }
    // Enough files at the bottom that the first block is written out there.
    for (int i = 0; i < 600; ++i)
        PlaneBuilder().name("bottom").writeTo(levels.back() / ("b-" + std::to_string(i) + ".pln"));
    fs::create_directory(folder.path() / "outside");

    StreamWithAHook stream([&] { fs::rename(levels[2], folder.path() / "outside" / "d"); });
    ProgramOutput output(stream.file);
    SheetBatch batch(SheetFormat::csv, true, 1, output);
    testing::internal::CaptureStderr();
    batch.visit(levels[0].string());
    batch.finish();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, output.finish(batch.failed() ? 1 : 0));

    EXPECT_EQ("planesheet: " + levels[1].string() + ": moved away while it was read\n" +
                  "planesheet: " + levels[0].string() + ": moved away while it was read\n",
              errors);
    std::vector<std::string> names;
    std::istringstream lines(stream.text);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        const std::size_t start = line.find(',') + 1;  // the plane's name follows the path
        if (const std::string name = line.substr(start, line.find(',', start) - start); name != "bottom")
            names.push_back(name);
    }
    std::vector<std::string> expected;
    for (int i = 0; i <= depth; ++i)
        expected.push_back("a " + std::to_string(i));
    for (int i = depth; i >= 2; --i)
        expected.push_back("z " + std::to_string(i));
    EXPECT_EQ(expected, names);
}

}  // namespace

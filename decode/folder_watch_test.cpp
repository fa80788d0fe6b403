#include "file_system_fixture.h"
#include "folder_watch.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <poll.h>
#endif

namespace {

using Kind = platform::FolderChange::Kind;

struct Told {
    Kind kind;
    std::string name;
    bool operator==(const Told&) const = default;
};

void PrintTo(const Told& told, std::ostream* out)
{
    *out << static_cast<int>(told.kind) << ':' << told.name;
}

// True once the handle is ready, false when ten seconds pass first.
bool waitForReady(std::intptr_t handle)
{
    constexpr int patience = 10'000;
#ifdef _WIN32
    return WaitForSingleObject(reinterpret_cast<HANDLE>(handle), patience) == WAIT_OBJECT_0;
#else
    pollfd ready{static_cast<int>(handle), POLLIN, 0};
    return poll(&ready, 1, patience) == 1;
#endif
}

std::vector<Told> comingsAndGoings(const std::vector<Told>& changes)
{
    std::vector<Told> comings;
    std::ranges::copy_if(changes, std::back_inserter(comings), [](const Told& change) {
        return change.kind == Kind::added || change.kind == Kind::removed;
    });
    return comings;
}

class FolderWatchTest : public FileSystem {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(streamPath(pathOf("shown")));
        ASSERT_FALSE(held.open(pathOf("shown")));
        ASSERT_FALSE(watch.watch(held));
        ASSERT_NE(-1, watch.waitHandle());
    }

    // What the watch tells now, without waiting.
    std::vector<Told> told()
    {
        std::vector<Told> changes;
        for (const platform::FolderChange& change : watch.takeChanges())
            changes.push_back({change.kind, change.name});
        return changes;
    }

    // Waits on the watch's handle as a window's event loop does, taking what
    // it tells, until done says so or no change comes for ten seconds.
    std::vector<Told> toldUntil(const std::function<bool(const std::vector<Told>&)>& done)
    {
        std::vector<Told> changes;
        while (!done(changes) && waitForReady(watch.waitHandle()))
            std::ranges::copy(told(), std::back_inserter(changes));
        return changes;
    }

    platform::HeldFolder held;
    platform::FolderWatch watch;
};

// Entries made, renamed and removed are told by name, in order, and only once.
TEST_F(FolderWatchTest, TellsEntriesByName)
{
    write("shown/a.pln", "x");
    std::filesystem::rename(streamPath(pathOf("shown/a.pln")), streamPath(pathOf("shown/b.pln")));
    std::filesystem::rename(streamPath(pathOf("shown/b.pln")), streamPath(pathOf("out.pln")));
    write("in.pln", "x");
    std::filesystem::rename(streamPath(pathOf("in.pln")), streamPath(pathOf("shown/in.pln")));
    std::filesystem::remove(streamPath(pathOf("shown/in.pln")));
    // Writing a new file may also tell its change; only the names' comings and goings matter here.
    const std::vector<Told> comings =
        comingsAndGoings(toldUntil([](const auto& changes) { return comingsAndGoings(changes).size() >= 6; }));
    EXPECT_EQ((std::vector<Told>{{Kind::added, "a.pln"},
                                 {Kind::removed, "a.pln"},
                                 {Kind::added, "b.pln"},
                                 {Kind::removed, "b.pln"},
                                 {Kind::added, "in.pln"},
                                 {Kind::removed, "in.pln"}}),
              comings);
    EXPECT_TRUE(comingsAndGoings(told()).empty());
}

// An entry whose attributes change is told as changed.
TEST_F(FolderWatchTest, TellsAnEntrysAttributesChanging)
{
    write("shown/a.pln", "x");
    (void)toldUntil([](const auto& changes) { return !comingsAndGoings(changes).empty(); });
    std::filesystem::permissions(streamPath(pathOf("shown/a.pln")), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_EQ((std::vector<Told>{{Kind::changed, "a.pln"}}), toldUntil([](const auto& changes) { return !changes.empty(); }));
}

// No change goes untold: each new name is told, or an overflow says that
// changes were lost.
TEST_F(FolderWatchTest, TellsEveryNameOrThatSomeWereLost)
{
    const std::string longName(120, 'n');
    constexpr std::size_t count = 1000;
    for (std::size_t i = 0; i < count; ++i)
        write("shown/" + longName + std::to_string(i), "");
    const auto overflowed = [](const std::vector<Told>& changes) {
        return std::ranges::find(changes, Kind::overflow, &Told::kind) != changes.end();
    };
    const std::vector<Told> changes = toldUntil(
        [&](const auto& changes) { return overflowed(changes) || comingsAndGoings(changes).size() >= count; });
    if (!overflowed(changes)) {
        const std::vector<Told> added = comingsAndGoings(changes);
        ASSERT_EQ(count, added.size());
        EXPECT_EQ((Told{Kind::added, longName + "999"}), added.back());
    }
}

#ifndef _WIN32
// The folder renamed away is told as moved. (Windows tells a watch nothing of
// its own folder's moves: the viewer looks at the folder's path instead.)
TEST_F(FolderWatchTest, TellsTheFolderMoving)
{
    std::filesystem::rename(streamPath(pathOf("shown")), streamPath(pathOf("moved")));
    const std::vector<Told> changes = told();
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(Kind::folderMoved, changes.front().kind);
}
#endif

}  // namespace

#include "file_system_fixture.h"
#include "folder_watch.h"

#include <filesystem>
#include <string>
#include <vector>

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

class FolderWatchTest : public FileSystem {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(streamPath(pathOf("shown")));
        ASSERT_FALSE(held.open(pathOf("shown")));
        ASSERT_FALSE(watch.watch(held));
        ASSERT_NE(-1, watch.waitHandle());
    }

    std::vector<Told> told()
    {
        std::vector<Told> changes;
        for (const platform::FolderChange& change : watch.takeChanges())
            changes.push_back({change.kind, change.name});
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
    const std::vector<Told> changes = told();
    // Writing a new file may also tell its change; only the names' comings and goings matter here.
    std::vector<Told> comings;
    for (const Told& change : changes)
        if (change.kind != Kind::changed)
            comings.push_back(change);
    EXPECT_EQ((std::vector<Told>{{Kind::added, "a.pln"},
                                 {Kind::removed, "a.pln"},
                                 {Kind::added, "b.pln"},
                                 {Kind::removed, "b.pln"},
                                 {Kind::added, "in.pln"},
                                 {Kind::removed, "in.pln"}}),
              comings);
    EXPECT_TRUE(told().empty());
}

// The folder renamed away is told as moved.
TEST_F(FolderWatchTest, TellsTheFolderMoving)
{
    std::filesystem::rename(streamPath(pathOf("shown")), streamPath(pathOf("moved")));
    const std::vector<Told> changes = told();
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(Kind::folderMoved, changes.front().kind);
}

}  // namespace

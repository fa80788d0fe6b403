#include "long_work.h"
#include "plane_builder.h"
#include "recording_view.h"
#include "viewer.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> rowsOf(const NameList& names)
{
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < names.size(); ++row)
        rows.emplace_back(names[row]);
    return rows;
}

// A viewer showing the folder "shown" of a fresh temporary folder, which
// holds a.pln and b.pln; "elsewhere" holds an a.pln of its own.
class ViewerTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(root.path() / "shown");
        std::filesystem::create_directories(root.path() / "elsewhere");
        PlaneBuilder().name("Alpha").type(60).writeTo(root.path() / "shown" / "a.pln");
        PlaneBuilder().name("Bravo").type(64).writeTo(root.path() / "shown" / "b.pln");
        PlaneBuilder().name("Intruder").type(68).writeTo(root.path() / "elsewhere" / "a.pln");
        viewer.start(pathOf("shown"));
        viewer.windowShown();
    }

    std::string pathOf(const std::string& name) const { return platform::joinPath(root.text(), name); }
    void write(const std::string& name) const { std::ofstream(root.path() / "shown" / name) << "x"; }
    // What a reading of the shown folder lists now.
    std::vector<std::string> filesOnDisk() const
    {
        platform::HeldFolder held;
        FolderContents contents;
        EXPECT_FALSE(held.open(pathOf("shown")));
        EXPECT_FALSE(readFolder(held, contents));
        return rowsOf(contents.files);
    }
    std::string selectedName() const
    {
        return viewer.selectedFile() ? std::string(viewer.files()[*viewer.selectedFile()]) : std::string();
    }
    // Takes the watch's changes as a window does when its handle is ready,
    // and serves the waits of a frame that the viewer asks for to show them,
    // until done (the system may tell changes a moment after they happen).
    void takeChangesUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            viewer.takeFolderChanges();
            while (view.wakeDelay <= std::chrono::milliseconds(17)) {
                std::this_thread::sleep_for(view.wakeDelay);
                viewer.wake();
            }
        } while (!done() && std::chrono::steady_clock::now() < end);
    }
    // Serves the viewer's waits as a window's event loop does, until done or a while has passed.
    bool serveWaitsUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(view.wakeDelay);
            viewer.wake();
        }
        return done();
    }
    bool exists(const std::string& name) const
    {
        return std::filesystem::exists(std::filesystem::symlink_status(root.path() / name));
    }
    void select(const std::string& name) { viewer.selectFile(viewer.files().find(name)); }

    TemporaryFolder root;
    RecordingView view;
    Viewer viewer{view, "."};
};

// Yes removes exactly the selected file and the list is read anew; No keeps it.
TEST_F(ViewerTest, DeleteRemovesExactlyTheSelectedFileOnYes)
{
    select("a.pln");
    view.answer = false;
    viewer.typeCharacter("n");
    EXPECT_EQ(std::vector<std::string>{"Delete: " + platform::joinPath(pathOf("shown"), "a.pln")}, view.questions);
    EXPECT_TRUE(exists("shown/a.pln"));

    view.answer = true;
    viewer.typeCharacter(".");
    EXPECT_FALSE(exists("shown/a.pln"));
    EXPECT_TRUE(exists("shown/b.pln"));
    EXPECT_EQ(std::vector<std::string>{"b.pln"}, rowsOf(viewer.files()));
    EXPECT_EQ("Alpha", viewer.sheet().planeName);
    EXPECT_TRUE(view.warnings.empty());
    // The row goes at once, without a reading, and the watch's word of it changes nothing more.
    takeChangesUntil([] { return true; });
    EXPECT_EQ((std::vector<RecordingView::RowChange>{{RecordingView::RowChange::fileRemoved, 0}}), view.rowChanges);
    EXPECT_EQ(1, view.filesShown);
    EXPECT_FALSE(viewer.selectedFile());
}

// A folder swapped for a link to another between the listing and the Yes: nothing is deleted anywhere.
TEST_F(ViewerTest, DeleteTouchesNothingWhenTheFolderWasSwappedForALink)
{
    std::error_code noLinks;
    std::filesystem::create_directory_symlink(root.path() / "elsewhere", root.path() / "probe", noLinks);
    if (noLinks)
        GTEST_SKIP() << "this system makes no links to folders: " << noLinks.message();
    select("a.pln");
    view.answer = true;
    view.whileAsking = [this] {
        std::filesystem::rename(root.path() / "shown", root.path() / "moved");
        std::filesystem::create_directory_symlink(root.path() / "elsewhere", root.path() / "shown");
    };
    viewer.typeCharacter("n");
    EXPECT_TRUE(exists("moved/a.pln"));
    EXPECT_TRUE(exists("elsewhere/a.pln"));
    ASSERT_EQ(1u, view.warnings.size());
    EXPECT_EQ("Nothing was deleted: the folder " + pathOf("shown") +
                  " was moved or replaced since the lists showed it; they now show what " + pathOf("shown") +
                  " holds.",
              view.warnings.front());
    // The lists show what the path leads to now, with nothing selected.
    EXPECT_EQ(std::vector<std::string>{"a.pln"}, rowsOf(viewer.files()));
    EXPECT_FALSE(viewer.selectedFile());
}

// A folder replaced by another folder of the same name is no longer the one shown: nothing is read.
TEST_F(ViewerTest, DecodeReadsNothingFromAFolderPutInThePlaceOfTheShownOne)
{
    std::filesystem::rename(root.path() / "shown", root.path() / "moved");
    std::filesystem::rename(root.path() / "elsewhere", root.path() / "shown");
    select("a.pln");
    EXPECT_EQ("", viewer.sheet().planeName);
    ASSERT_EQ(1u, view.warnings.size());
    EXPECT_TRUE(view.warnings.front().starts_with("Nothing was read: the folder " + pathOf("shown")));
    select("a.pln");
    EXPECT_EQ("Intruder", viewer.sheet().planeName);
}

#ifndef _WIN32
// The folder shown renamed away is noticed from its watch: the lists say so
// and show that it is gone. (Windows tells a watch nothing of its own
// folder's moves; the viewer's look at the path each second finds them.)
TEST_F(ViewerTest, ListsNoticeTheFolderMovingAway)
{
    ASSERT_NE(-1, view.waitHandle);
    std::filesystem::rename(root.path() / "shown", root.path() / "moved");
    viewer.takeFolderChanges();
    viewer.wake();
    ASSERT_EQ(1u, view.warnings.size());
    EXPECT_TRUE(view.warnings.front().starts_with("The folder " + pathOf("shown") + " was moved or removed"))
        << view.warnings.front();
    EXPECT_EQ(0u, viewer.files().size());
    EXPECT_EQ(pathOf("shown"), viewer.folder());
}
#endif

// Changes told while the question is open wait until it is answered.
TEST_F(ViewerTest, ChangesWaitWhileAQuestionIsOpen)
{
    select("b.pln");
    view.whileAsking = [this] {
        PlaneBuilder().name("Charlie").type(60).writeTo(root.path() / "shown" / "c.pln");
        const int shownBefore = view.filesShown;
        viewer.takeFolderChanges();
        viewer.wake();
        EXPECT_EQ(shownBefore, view.filesShown);
        EXPECT_TRUE(view.rowChanges.empty());
    };
    viewer.typeCharacter("n");
    EXPECT_EQ((std::vector<std::string>{"a.pln", "b.pln"}), rowsOf(viewer.files()));
    takeChangesUntil([this] { return viewer.files().size() == 3; });
    EXPECT_EQ((std::vector<std::string>{"a.pln", "b.pln", "c.pln"}), rowsOf(viewer.files()));
    EXPECT_EQ("b.pln", selectedName());
}

using Change = RecordingView::RowChange;

// Files made and removed by others go in and out at their places, one row
// each; the selection stays on its file and nothing is read or decoded anew.
TEST_F(ViewerTest, ChangedEntriesGoInAndOutAtTheirPlaces)
{
    select("b.pln");
    // A change of the folder's own attributes is none of its entries'.
    std::filesystem::permissions(root.path() / "shown", std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::remove);
    PlaneBuilder().name("Repainted").type(64).writeTo(root.path() / "shown" / "b.pln");
    for (const char* name : {"0.pln", "ab.pln", "c.pln", ".hidden.pln"})
        write(name);
    std::filesystem::create_directory(root.path() / "shown" / "hangar");
    const std::size_t hangarRow = viewer.folderRows().size();
    takeChangesUntil([this] { return view.rowChanges.size() == 4; });
    const std::vector<std::string> expected{"0.pln", "a.pln", "ab.pln", "b.pln", "c.pln"};
    EXPECT_EQ(expected, rowsOf(viewer.files()));
    EXPECT_EQ(expected, filesOnDisk());
    EXPECT_EQ("b.pln", selectedName());
    ASSERT_EQ(hangarRow + 1, viewer.folderRows().size());
    EXPECT_EQ("hangar", viewer.folderRows()[hangarRow].text);
    EXPECT_EQ(platform::joinPath(pathOf("shown"), "hangar"), viewer.folderRows()[hangarRow].path);
    EXPECT_EQ((std::vector<Change>{{Change::fileAdded, 0}, {Change::fileAdded, 2}, {Change::fileAdded, 4},
                                   {Change::folderAdded, hangarRow}}),
              view.rowChanges);

    view.rowChanges.clear();
    for (const char* name : {"0.pln", "ab.pln"})
        std::filesystem::remove(root.path() / "shown" / name);
    std::filesystem::remove(root.path() / "shown" / "hangar");
    takeChangesUntil([this] { return view.rowChanges.size() == 3; });
    EXPECT_EQ((std::vector<std::string>{"a.pln", "b.pln", "c.pln"}), rowsOf(viewer.files()));
    EXPECT_EQ("b.pln", selectedName());
    EXPECT_EQ((std::vector<Change>{{Change::fileRemoved, 0}, {Change::fileRemoved, 1}, {Change::folderRemoved, hangarRow}}),
              view.rowChanges);
    EXPECT_EQ(1, view.filesShown);
    EXPECT_EQ("Bravo", viewer.sheet().planeName);
}

#ifndef _WIN32
// An entry told changed is listed by the listing's rules: a name equal to
// another but for case after it by its bytes, a link to a file in, a FIFO out.
TEST_F(ViewerTest, ChangedEntriesAreListedAsTheListingListsThem)
{
    select("b.pln");
    write("B.pln");
    ASSERT_EQ(0, mkfifo((root.path() / "shown" / "fifo").c_str(), 0600));
    ASSERT_EQ(0, symlink("a.pln", (root.path() / "shown" / "to-a").c_str()));
    ASSERT_EQ(0, symlink("missing", (root.path() / "shown" / "broken").c_str()));
    takeChangesUntil([this] { return view.rowChanges.size() == 2; });
    const std::vector<std::string> expected{"a.pln", "B.pln", "b.pln", "to-a"};
    EXPECT_EQ(expected, rowsOf(viewer.files()));
    EXPECT_EQ(expected, filesOnDisk());
    EXPECT_EQ("b.pln", selectedName());
}
#endif

// A file renamed within the folder leaves its row for its new place; a
// selected file renamed leaves nothing selected, as its name names nothing.
TEST_F(ViewerTest, RenameWithinTheFolderMovesTheRow)
{
    select("b.pln");
    std::filesystem::rename(root.path() / "shown" / "a.pln", root.path() / "shown" / "z.pln");
    takeChangesUntil([this] { return view.rowChanges.size() == 2; });
    EXPECT_EQ((std::vector<std::string>{"b.pln", "z.pln"}), rowsOf(viewer.files()));
    EXPECT_EQ("b.pln", selectedName());
    EXPECT_EQ((std::vector<Change>{{Change::fileRemoved, 0}, {Change::fileAdded, 1}}), view.rowChanges);

    std::filesystem::rename(root.path() / "shown" / "b.pln", root.path() / "shown" / "c.pln");
    takeChangesUntil([this] { return view.rowChanges.size() == 4; });
    EXPECT_EQ((std::vector<std::string>{"c.pln", "z.pln"}), rowsOf(viewer.files()));
    EXPECT_FALSE(viewer.selectedFile());
}

// A burst of changes goes in row by row without a reading; an entry made and
// removed within it leaves no row.
TEST_F(ViewerTest, BurstIsFollowedRowByRow)
{
    select("b.pln");
    for (int i = 0; i < 200; ++i)
        write("burst-" + std::to_string(i * 7919 % 200) + ".pln");
    write("gone.pln");
    std::filesystem::remove(root.path() / "shown" / "gone.pln");
    takeChangesUntil([this] { return viewer.files().size() == 202; });
    EXPECT_EQ(filesOnDisk(), rowsOf(viewer.files()));
    EXPECT_EQ(200u, view.rowChanges.size());
    EXPECT_EQ(1, view.filesShown);
    EXPECT_EQ("b.pln", selectedName());
}

#ifndef _WIN32
// Where the system lost changes, the lists are read anew once, and show the
// folder as it is. (Linux's queue of changes has a size that a test can fill.)
TEST_F(ViewerTest, LostChangesAreAnsweredByOneReading)
{
    int queued = 0;
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queued;
    if (queued <= 0 || queued > 100000)
        GTEST_SKIP() << "the system's queue of changes holds " << queued;
    select("b.pln");
    for (int i = 0; i <= queued; ++i)
        write("many-" + std::to_string(i) + ".pln");
    viewer.takeFolderChanges();
    EXPECT_TRUE(view.rowChanges.empty());
    ASSERT_TRUE(serveWaitsUntil([this] { return view.filesShown == 2; }));
    EXPECT_EQ(static_cast<std::size_t>(queued) + 3, viewer.files().size());
    EXPECT_EQ(filesOnDisk(), rowsOf(viewer.files()));
    EXPECT_EQ("b.pln", selectedName());
    EXPECT_TRUE(view.rowChanges.empty());
}
#endif

// With nothing selected the box names the folder, and Yes deletes nothing.
TEST_F(ViewerTest, DeleteWithNothingSelectedNamesTheFolder)
{
    view.answer = true;
    viewer.typeCharacter("n");
    EXPECT_EQ(std::vector<std::string>{"Delete: " + pathOf("shown") + platform::separator}, view.questions);
    EXPECT_EQ(std::vector<std::string>{"Cannot delete " + pathOf("shown") + platform::separator +
                                       ": it is a folder, not a file."},
              view.warnings);
    EXPECT_EQ(2u, viewer.files().size());
}

// A path given with a separator after a file's name names no folder.
TEST_F(ViewerTest, OpenPathRefusesAFileNamedAsAFolder)
{
    EXPECT_FALSE(viewer.openPath(platform::joinPath(pathOf("shown"), "a.pln") + platform::separator));
    ASSERT_EQ(1u, view.warnings.size());
    const std::string refusal = "Cannot open " + platform::joinPath(pathOf("shown"), "a.pln") + platform::separator + ": ";
#ifdef _WIN32
    // In Windows' own words, which it gives before the path is looked at.
    EXPECT_TRUE(view.warnings.front().starts_with(refusal)) << view.warnings.front();
#else
    EXPECT_EQ(refusal + std::make_error_code(std::errc::not_a_directory).message(), view.warnings.front());
#endif
    EXPECT_TRUE(viewer.openPath(platform::joinPath(pathOf("shown"), "a.pln")));
    EXPECT_EQ("Alpha", viewer.sheet().planeName);
}

// A drive that cannot be listed warns, and Drive1 goes back to the folder's drive.
TEST(ViewerDrives, UnreadableDriveWarnsAndStays)
{
    TemporaryFolder root;
    RecordingView view;
    Viewer viewer(view, ".", {{root.text(), "Hangar"}, {platform::joinPath(root.text(), "no-such-volume"), ""}});
    viewer.start(root.text());
    viewer.windowShown();
    EXPECT_EQ(root.text() + " [Hangar]", viewer.drives()[0].text);
    EXPECT_EQ(0u, viewer.currentDrive());
    viewer.chooseDrive(1);
    EXPECT_EQ(root.text(), viewer.folder());
    EXPECT_EQ(0u, viewer.currentDrive());
    ASSERT_EQ(1u, view.warnings.size());
    EXPECT_TRUE(view.warnings.front().starts_with("Cannot open " + viewer.drives()[1].root + ": "));
}

// Work that goes on past its patience shows the wait cursor until it ends.
TEST(LongWorkTest, ShowsTheWaitCursorPastItsPatience)
{
    RecordingView view;
    {
        LongWork work(view, std::chrono::milliseconds(0));
        work.tick();
        EXPECT_EQ(std::vector<bool>{true}, view.waitCursor);
    }
    EXPECT_EQ((std::vector<bool>{true, false}), view.waitCursor);
    {
        LongWork work(view, std::chrono::hours(1));
        work.tick();
    }
    EXPECT_EQ((std::vector<bool>{true, false}), view.waitCursor);
}

}  // namespace

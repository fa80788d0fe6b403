#include "long_work.h"
#include "plane_builder.h"
#include "recording_view.h"
#include "viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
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
    };
    viewer.typeCharacter("n");
    EXPECT_EQ((std::vector<std::string>{"a.pln", "b.pln"}), rowsOf(viewer.files()));
}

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

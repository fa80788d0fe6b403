#include "window_test.h"

#include <QElapsedTimer>

namespace {

constexpr int patience = 5000;  // ms; a change shows within about a second

class LiveLists : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writePlane("a.pln", PlaneBuilder().name("Alpha").type(60));
        writePlane("m.pln", PlaneBuilder().name("Mike").type(64));
        openWindow();
    }

    QStringList shownFolders() const
    {
        QStringList texts;
        QTreeWidgetItem* current = folderList()->currentItem();
        for (int i = 0; current && i < current->childCount(); ++i)
            texts.append(current->child(i)->text(0));
        return texts;
    }
};

// Files added, renamed and removed by another program show in File1 unasked;
// the selection stays and nothing is decoded.
TEST_F(LiveLists, FileListFollowsTheDisk)
{
    clickFile("m.pln");
    EXPECT_EQ("Mike", labelText("Label1"));
    // Were the selection decoded again, the sheet would show the new name.
    writePlane("m.pln", PlaneBuilder().name("Repainted").type(64));

    writePlane("b.pln", PlaneBuilder().name("Bravo").type(68));
    EXPECT_TRUE(QTest::qWaitFor([this] { return shownFiles() == QStringList{"a.pln", "b.pln", "m.pln"}; }, patience))
        << shownFiles().join(", ").toStdString();
    EXPECT_EQ("m.pln", fileList()->fileName());
    EXPECT_EQ(2, fileList()->currentRow());

    std::filesystem::rename(folder.path() / "a.pln", folder.path() / "z.pln");
    std::filesystem::remove(folder.path() / "b.pln");
    EXPECT_TRUE(QTest::qWaitFor([this] { return shownFiles() == QStringList{"m.pln", "z.pln"}; }, patience))
        << shownFiles().join(", ").toStdString();
    EXPECT_EQ("m.pln", fileList()->fileName());
    EXPECT_EQ("Mike", labelText("Label1"));
}

// The selected file removed by another program leaves the list and the selection; the sheet stays.
TEST_F(LiveLists, RemovedSelectionLeavesNoSelection)
{
    clickFile("a.pln");
    std::filesystem::remove(folder.path() / "a.pln");
    EXPECT_TRUE(QTest::qWaitFor([this] { return shownFiles() == QStringList{"m.pln"}; }, patience));
    EXPECT_EQ("", fileList()->fileName());
    EXPECT_EQ("Alpha", labelText("Label1"));
}

// Subfolders added and removed by another program show in Dir1 unasked.
TEST_F(LiveLists, FolderListFollowsTheDisk)
{
    std::filesystem::create_directory(folder.path() / "hangar");
    EXPECT_TRUE(QTest::qWaitFor([this] { return shownFolders() == QStringList{"hangar"}; }, patience));
    EXPECT_EQ(folder.text(), folderList()->folder());
    std::filesystem::remove(folder.path() / "hangar");
    EXPECT_TRUE(QTest::qWaitFor([this] { return shownFolders().isEmpty(); }, patience));
}

// Counts a widget's paints.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A burst of changes shows in one paint a frame at most, each file at its place.
TEST_F(LiveLists, BurstIsShownInOnePaintAFrame)
{
    PaintCounter counter;
    fileList()->viewport()->installEventFilter(&counter);
    QElapsedTimer elapsed;
    elapsed.start();
    for (int i = 0; i < 50; ++i)
        writePlane("burst-" + std::to_string(i) + ".pln", PlaneBuilder().name("Burst").type(60));
    EXPECT_TRUE(QTest::qWaitFor([this] { return shownFiles().size() == 52; }, patience));
    EXPECT_EQ("burst-0.pln", shownFiles()[1]);
    EXPECT_LE(counter.paints, elapsed.elapsed() * 60 / 1000 + 1);
}

}  // namespace

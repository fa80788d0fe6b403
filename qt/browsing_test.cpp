#include "window_test.h"

#include <QComboBox>
#include <QPushButton>

#include <sys/stat.h>

namespace {

class Browsing : public WindowTest {
protected:
    void writeFolder()
    {
        writePlane("b-ashgrel.pln", PlaneBuilder().name("Marsh Harrier").type(64));
        writePlane("a-corvane.pln", PlaneBuilder().name("Red Kestrel").type(60));
        writePlane("c-text.txt", PlaneBuilder(10).name("Notes"));
        writePlane(".hidden.pln", PlaneBuilder().name("Hidden").type(60));
        std::filesystem::create_directory(folder.path() / "hangar");
        std::filesystem::create_directory(folder.path() / ".cache");
        writePlane("hangar/d-quorrin.pln", PlaneBuilder().name("Swift Needle").type(72));
        ASSERT_EQ(0, mkfifo((folder.path() / "e-fifo").c_str(), 0600));
    }

    QTreeWidgetItem* folderItem(const QString& text) const
    {
        const auto items = folderList()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(1, items.size()) << text.toStdString();
        return items.value(0);
    }

    void doubleClick(QTreeWidgetItem* item)
    {
        const QPoint centre = folderList()->visualItemRect(item).center();
        QTest::mouseDClick(folderList()->viewport(), Qt::LeftButton, {}, centre);
    }
};

// The three lists start at the current folder, File1 with no entry selected.
TEST_F(Browsing, StartsAtTheCurrentFolder)
{
    writeFolder();
    openWindow();
    EXPECT_EQ(folder.text(), fileList()->folder());
    EXPECT_EQ((QStringList{"a-corvane.pln", "b-ashgrel.pln", "c-text.txt"}), shownFiles());
    EXPECT_EQ("", fileList()->fileName());
    EXPECT_EQ(-1, fileList()->currentRow());
    EXPECT_EQ(folder.text(), folderList()->folder());
    EXPECT_EQ("Version 1.0.3", labelText("lblVersion2"));
    EXPECT_EQ("", labelText("Label1"));
    // Tabbing into File1 selects and decodes nothing.
    press(Qt::Key_Tab);
    EXPECT_EQ(fileList(), QApplication::focusWidget());
    EXPECT_EQ("", fileList()->fileName());
    EXPECT_EQ("", labelText("Label1"));
}

// Dir1 shows the folders from the root down, each one step further in, then the subfolders.
TEST_F(Browsing, FolderListShowsChainAndSubfolders)
{
    writeFolder();
    openWindow();
    // The folder that an entry stands for: its row of the viewer's.
    const auto pathOfItem = [this](const QTreeWidgetItem* item) {
        return window->viewer().folderRows()[item->data(0, Qt::UserRole).value<std::size_t>()].path;
    };
    QTreeWidgetItem* item = folderList()->topLevelItem(0);
    EXPECT_EQ(1, folderList()->topLevelItemCount());
    EXPECT_EQ(QDir::toNativeSeparators(QDir::rootPath()), item->text(0));
    while (item->childCount() == 1 && pathOfItem(item) != folder.text())
        item = item->child(0);
    EXPECT_EQ(folder.text(), pathOfItem(item));
    EXPECT_EQ(item, folderList()->currentItem());
    ASSERT_EQ(1, item->childCount());
    EXPECT_EQ("hangar", item->child(0)->text(0));
}

// A single click on a folder moves nothing; a double click or Enter opens it.
TEST_F(Browsing, OpeningAFolderMovesTheFileList)
{
    writeFolder();
    openWindow();
    QTreeWidgetItem* hangar = folderItem("hangar");
    QTest::mouseClick(folderList()->viewport(), Qt::LeftButton, {}, folderList()->visualItemRect(hangar).center());
    EXPECT_EQ(folder.text(), folderList()->folder());
    EXPECT_EQ(3, shownFiles().size());

    doubleClick(hangar);
    EXPECT_EQ(pathOf("hangar"), folderList()->folder());
    EXPECT_EQ(pathOf("hangar"), fileList()->folder());
    EXPECT_EQ(QStringList{"d-quorrin.pln"}, shownFiles());

    folderList()->setCurrentItem(folderItem(QFileInfo(folderText()).fileName()));
    folderList()->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(folder.text(), folderList()->folder());
    EXPECT_EQ(3, shownFiles().size());
}

// Drive1 shows the start folder's volume; picking the root moves Dir1 and File1 there.
TEST_F(Browsing, DriveMovesToItsRoot)
{
    writeFolder();
    openWindow();
    auto* drives = control<DriveList>("Drive1");
    ASSERT_GT(drives->count(), 0);
    EXPECT_EQ("/", drives->itemText(0));
    ASSERT_TRUE(window->viewer().currentDrive());
    EXPECT_EQ(static_cast<int>(*window->viewer().currentDrive()), drives->currentIndex());

    drives->setCurrentIndex(0);
    emit drives->activated(0);
    EXPECT_EQ("/", folderList()->folder());
    EXPECT_EQ("/", fileList()->folder());
    EXPECT_EQ("//", window->selectedPath());
}

// Every selection of File1, by mouse or keyboard, decodes the file.
TEST_F(Browsing, SelectingAFileDecodesIt)
{
    writeFolder();
    openWindow();
    clickFile("b-ashgrel.pln");
    EXPECT_EQ("Marsh Harrier", labelText("Label1"));
    EXPECT_EQ("Ashgrel", labelText("Label23"));
    EXPECT_EQ("b-ashgrel.pln", fileList()->fileName());

    press(Qt::Key_Up);
    EXPECT_EQ("Red Kestrel", labelText("Label1"));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ("Notes", labelText("Label1"));
    EXPECT_EQ("Ashgrel", labelText("Label23"));  // a short file matches no type
    EXPECT_EQ("N/A", labelText("Label30"));

    type('a');
    EXPECT_EQ("a-corvane.pln", fileList()->fileName());
    EXPECT_EQ("Red Kestrel", labelText("Label1"));
}

// A second click on the selected entry decodes it again.
TEST_F(Browsing, ClickOnSelectedEntryDecodesAgain)
{
    writeFolder();
    openWindow();
    clickFile("a-corvane.pln");
    EXPECT_EQ("Red Kestrel", labelText("Label1"));
    writePlane("a-corvane.pln", PlaneBuilder().name("Repainted").type(60));
    clickFile("a-corvane.pln");
    EXPECT_EQ("Repainted", labelText("Label1"));
}

// Command1 and File > Exit close the window.
TEST_F(Browsing, ExitClosesTheWindow)
{
    openWindow();
    control<QPushButton>("Command1")->click();
    EXPECT_FALSE(window->isVisible());
    window->show();
    control<QAction>("exitmenu")->trigger();
    EXPECT_FALSE(window->isVisible());
}

}  // namespace

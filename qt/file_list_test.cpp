#include "window_test.h"

#include <QAccessible>
#include <QScrollBar>

#include <cstdio>

namespace {

constexpr int patience = 5000;  // ms; a change shows within about a second

// File1 in a folder of 100 planes, f000.pln to f099.pln, each named by its number.
class FileListTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        for (int i = 0; i < 100; ++i)
            writePlane(fileOf(i), PlaneBuilder().name("Plane " + std::to_string(i)).type(60));
        openWindow();
    }

    static std::string fileOf(int i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "f%03d.pln", i);
        return name;
    }
    int rowsInSight() const { return fileList()->viewport()->height() / fileList()->rowRect(0).height(); }
};

// The keys move the keyboard's row and select it as a list view does: Tab
// selects nothing, Page Up and Down move by the rows in sight less one and
// put the row at the edge they move to, Home and End go to the ends.
TEST_F(FileListTest, KeysMoveAndSelectAsAListView)
{
    const int page = rowsInSight() - 1;
    ASSERT_GT(page, 2);
    press(Qt::Key_Tab);
    EXPECT_EQ(0, fileList()->currentRow());
    EXPECT_EQ("", fileList()->fileName());
    press(Qt::Key_Down);
    EXPECT_EQ(fileOf(1), fileList()->fileName());
    EXPECT_EQ("Plane 1", labelText("Label1"));
    press(Qt::Key_PageDown);
    EXPECT_EQ(fileOf(1 + page), fileList()->fileName());
    EXPECT_EQ(1 + page - rowsInSight() + 1, fileList()->topRow());
    press(Qt::Key_PageUp);
    EXPECT_EQ(fileOf(1), fileList()->fileName());
    EXPECT_EQ(1, fileList()->topRow());
    press(Qt::Key_End);
    EXPECT_EQ(fileOf(99), fileList()->fileName());
    EXPECT_EQ(100 - rowsInSight(), fileList()->topRow());
    press(Qt::Key_Down);
    EXPECT_EQ(fileOf(99), fileList()->fileName());
    press(Qt::Key_Home);
    EXPECT_EQ(fileOf(0), fileList()->fileName());
    EXPECT_EQ(0, fileList()->topRow());
    EXPECT_EQ("Plane 0", labelText("Label1"));
}

// Characters typed one after another add up to one prefix, looked for from the row after the selected one.
TEST_F(FileListTest, TypedCharactersAddUpToAPrefix)
{
    clickFile("f010.pln");
    fileList()->setFocus();
    for (const char c : {'f', '0', '5'})
        type(c);
    EXPECT_EQ("f050.pln", fileList()->fileName());
    EXPECT_EQ("Plane 50", labelText("Label1"));
    EXPECT_LE(fileList()->topRow(), 50);
    EXPECT_GT(fileList()->topRow() + rowsInSight(), 50);
}

// Rows that come and go above those in sight leave them in sight; the selection stays on its file.
TEST_F(FileListTest, RowsInSightStayWhileRowsComeAndGoAbove)
{
    clickFile("f005.pln");
    fileList()->verticalScrollBar()->setValue(40);
    const QString topText = fileList()->rowText(40);
    writePlane("a-first.pln", PlaneBuilder().name("First").type(60));
    ASSERT_TRUE(QTest::qWaitFor([this] { return fileList()->rowCount() == 101; }, patience));
    EXPECT_EQ(41, fileList()->topRow());
    EXPECT_EQ(topText, fileList()->rowText(fileList()->topRow()));
    EXPECT_EQ("f005.pln", fileList()->fileName());
    EXPECT_EQ(6, fileList()->currentRow());

    std::filesystem::remove(folder.path() / "f000.pln");
    std::filesystem::remove(folder.path() / "a-first.pln");
    ASSERT_TRUE(QTest::qWaitFor([this] { return fileList()->rowCount() == 99; }, patience));
    EXPECT_EQ(topText, fileList()->rowText(fileList()->topRow()));
    EXPECT_EQ(4, fileList()->currentRow());
    EXPECT_EQ("Plane 5", labelText("Label1"));
}

// File1 reads to assistive tools as a list of its rows, named as shown, with
// its selection; a row stays the same row while others come before it, and
// selecting a row there decodes it.
TEST_F(FileListTest, ReadsAsAListWithItsRowsAndSelection)
{
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(fileList());
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(QAccessible::List, list->role());
    EXPECT_EQ(100, list->childCount());
    QAccessibleInterface* row = list->child(2);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(QAccessible::ListItem, row->role());
    EXPECT_EQ("f002.pln", row->text(QAccessible::Name));
    EXPECT_EQ(list->object(), row->parent()->object());
    EXPECT_EQ(2, list->indexOfChild(row));
    EXPECT_FALSE(row->state().selected);
    EXPECT_TRUE(row->state().selectable);

    clickFile("f002.pln");
    EXPECT_TRUE(row->state().selected);
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(QList<int>{2}, table->selectedRows());
    EXPECT_EQ(row, table->cellAt(2, 0));
    EXPECT_EQ(row, list->childAt(fileList()->viewport()->mapToGlobal(fileList()->rowRect(2).center()).x(),
                                 fileList()->viewport()->mapToGlobal(fileList()->rowRect(2).center()).y()));

    writePlane("a-first.pln", PlaneBuilder().name("First").type(60));
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->childCount() == 101; }, patience));
    EXPECT_EQ(3, list->indexOfChild(row));
    EXPECT_EQ("f002.pln", row->text(QAccessible::Name));
    EXPECT_EQ("a-first.pln", list->child(0)->text(QAccessible::Name));
    EXPECT_EQ(QList<int>{3}, table->selectedRows());

    EXPECT_TRUE(table->selectRow(5));
    EXPECT_EQ("f004.pln", fileList()->fileName());
    EXPECT_EQ("Plane 4", labelText("Label1"));
    EXPECT_FALSE(row->state().selected);
}

}  // namespace

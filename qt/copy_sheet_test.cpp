/*
 * Checks that Ctrl+C and the context menu put the shown sheet on the clipboard as text. The
 * fixture writes one plane file, opens the window on its folder and empties the clipboard; most
 * tests then select the file, trigger a copy and compare the clipboard with the file's path, a
 * line break and ashSheet. The other tests cover what must not happen: a deletion by Ctrl+C, or a
 * sheet menu over the browser panel.
 */
#include "window_test.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

// The sheet of ash.pln, as planesheet writes it.
constexpr const char* ashSheet = "  Name:              Ash\n"
                                 "  Plane Type:        Ashgrel\n"
                                 "  Engine:            Pallux 150B\n"
                                 "  Max Speed:         234\n"
                                 "  Weight:            0\n"
                                 "  Max Weight:        9525\n"
                                 "  Roll Torque:       8900\n"
                                 "  Pitch Torque:      322\n"
                                 "  Rudder Torque:     44\n"
                                 "  Drag Factor:       0.255\n"
                                 "  Nose Guns:         (1) .30 Cal\n"
                                 "  Nose Guns 2:       (1) .30 Cal\n"
                                 "  Inner Wing Guns:   (1) .30 Cal\n"
                                 "  Inner Wing Guns 2: (1) .30 Cal\n"
                                 "  Hardpoints:        0\n"
                                 "  Front:             0\n"
                                 "  Rear:              1.5\n"
                                 "  Left Wing:         0\n"
                                 "  Right Wing:        0\n"
                                 "\n";

class CopySheet : public WindowTest {
protected:
    // The file is written before the window opens, so that File1 lists it from the start. Its 384
    // in armorRear is what the sheet shows as 1.5 under Rear, the one armour figure there that is
    // not 0.
    void SetUp() override
    {
        WindowTest::SetUp();
        writePlane("ash.pln", PlaneBuilder().name("Ash").word(position::armorRear, 384).type(64));
        openWindow();
        QGuiApplication::clipboard()->clear();
    }

    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    // Right-clicks the widget and gives the menu that opens, if any.
    QMenu* openContextMenu(QWidget* widget) const
    {
        const QPoint centre = widget->rect().center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, centre, widget->mapToGlobal(centre));
        // sendEvent returns once the event is handled, so the menu has to open without an event
        // loop of its own; otherwise the call would block until the menu had closed again.
        QApplication::sendEvent(widget, &click);
        // The cast gives null both when no popup is open and when the popup is something other
        // than a menu.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible() ? menu : nullptr;
    }
};

// Ctrl+C puts the sheet on the clipboard in planesheet's text format, whichever control has the focus.
TEST_F(CopySheet, CtrlCCopiesTheShownSheet)
{
    clickFile("ash.pln");
    for (const char* name : {"Pic1", "File1", "Dir1", "Drive1", "Command1"}) {
        control(name)->setFocus();
        // Emptied for each control, or the text copied under the previous one would let a control
        // pass that copies nothing.
        QGuiApplication::clipboard()->clear();
        type('c', Qt::ControlModifier);
        EXPECT_EQ(QString::fromStdString(pathOf("ash.pln")) + "\n" + ashSheet, clipboardText()) << name;
    }
}

// Ctrl+C types no "n" or ".": it asks nothing and deletes nothing.
TEST_F(CopySheet, CtrlCDeletesNothing)
{
    clickFile("ash.pln");
    fileList()->setFocus();
    // Should the key raise the delete question after all, this Yes would remove the file and fail
    // the checks below.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    type('c', Qt::ControlModifier);
    EXPECT_TRUE(exists("ash.pln"));
    EXPECT_EQ(QStringList{"ash.pln"}, shownFiles());
}

// Before any decode the clipboard gets the window's initial texts under an empty path line.
TEST_F(CopySheet, BeforeAnyDecodeCopiesTheInitialTexts)
{
    type('c', Qt::ControlModifier);
    // The value column follows the longest label: "Rudder Torque:" has 14 characters, so values
    // start 15 after the indent, against 19 in ashSheet, where "Inner Wing Guns 2:" has 18. Empty
    // values keep their padding, hence the trailing spaces.
    EXPECT_EQ("\n"
              "  Name:          \n"
              "  Plane Type:    \n"
              "  Engine:        \n"
              "  Max Speed:     \n"
              "  Weight:        \n"
              "  Max Weight:    \n"
              "  Roll Torque:   \n"
              "  Pitch Torque:  \n"
              "  Rudder Torque: \n"
              "  Drag Factor:   \n"
              "  Guns1:         N/A\n"
              "  Guns2:         N/A\n"
              "  Guns3:         N/A\n"
              "  Guns4:         N/A\n"
              "  Hardpoints:    \n"
              "  Front:         \n"
              "  Rear:          \n"
              "  Left Wing:     \n"
              "  Right Wing:    \n"
              "\n",
              clipboardText());
}

// The context menu of a label and of the sheet's surface holds "Copy sheet", which copies.
TEST_F(CopySheet, ContextMenuCopies)
{
    clickFile("ash.pln");
    for (const char* name : {"Label15", "Label4", "client"}) {
        QMenu* menu = openContextMenu(control(name));
        // Ends the test here, as the lines below use the menu.
        ASSERT_NE(nullptr, menu) << name;
        ASSERT_EQ(1, menu->actions().size()) << name;
        QAction* copy = menu->actions().front();
        EXPECT_EQ("Copy sheet", copy->text());
        EXPECT_EQ(QKeySequence(QKeySequence::Copy), copy->shortcut());
        QGuiApplication::clipboard()->clear();
        // Clicks the entry with the mouse instead of triggering the action, so that the menu's
        // closing is tested too.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
        EXPECT_FALSE(menu->isVisible()) << name;
        EXPECT_EQ(QString::fromStdString(pathOf("ash.pln")) + "\n" + ashSheet, clipboardText()) << name;
    }
}

// The browser panel and its lists open no sheet menu.
TEST_F(CopySheet, PanelHasNoContextMenu)
{
    // A context menu event that a widget ignores passes on to its parent, so null here also means
    // that no parent opened its menu.
    for (const char* name : {"Pic1", "File1", "Dir1"})
        EXPECT_EQ(nullptr, openContextMenu(control(name))) << name;
}

}  // namespace

#include "window_layout.h"
#include "window_test.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QRegularExpression>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

#include <cstdlib>
#include <vector>

namespace {

// An accessibility event as assistive technology gets it: its kind, the
// object it is told for, and the child (-1: the object itself).
struct ToldEvent {
    QAccessible::Event type;
    QObject* object;
    int child;
};

std::vector<ToldEvent>& toldEvents()
{
    static std::vector<ToldEvent> events;
    return events;
}

void recordEvent(QAccessibleEvent* event)
{
    toldEvents().push_back({event->type(), event->object(), event->child()});
}

QAccessibleInterface* interfaceOf(QObject* object)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(nullptr, interface) << object->objectName().toStdString();
    return interface;
}

QString nameOf(QObject* object) { return interfaceOf(object)->text(QAccessible::Name); }
QString descriptionOf(QObject* object) { return interfaceOf(object)->text(QAccessible::Description); }

// Every interface in the tree below interface, interface first.
void collect(QAccessibleInterface* interface, std::vector<QAccessibleInterface*>& found)
{
    found.push_back(interface);
    for (int i = 0; i < interface->childCount(); ++i)
        if (QAccessibleInterface* child = interface->child(i))
            collect(child, found);
}

std::vector<QAccessibleInterface*> treeOf(QObject* object)
{
    std::vector<QAccessibleInterface*> found;
    collect(interfaceOf(object), found);
    return found;
}

// A window whose every change is told to assistive technology, as when a
// screen reader runs, and recorded here.
class Accessibility : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(recordEvent);
        toldEvents().clear();
    }

    void TearDown() override
    {
        WindowTest::TearDown();
        QAccessible::installUpdateHandler(nullptr);
    }

    void writeSample(const std::string& name)
    {
        std::filesystem::copy_file(std::filesystem::path(std::getenv("AETHERVANE_SOURCE_DIR")) / "samples" / name,
                                   folder.path() / name);
    }

    // The events told for object since the last clear, in order.
    std::vector<ToldEvent> toldFor(QObject* object) const
    {
        std::vector<ToldEvent> events;
        for (const ToldEvent& event : toldEvents())
            if (event.object == object)
                events.push_back(event);
        return events;
    }

    // Ends the event being handled, as the event loop does after each key.
    static void settle() { QCoreApplication::processEvents(); }
};

// The panel and its four controls are named by what they are; Drive1 keeps
// its name whichever drive it shows, which is its value.
TEST_F(Accessibility, ControlsAreNamedByWhatTheyAre)
{
    openWindow();
    EXPECT_EQ("Plane browser", nameOf(control("Pic1")));
    EXPECT_EQ(QAccessible::Pane, interfaceOf(control("Pic1"))->role());
    EXPECT_EQ("Plane files", nameOf(control("File1")));
    EXPECT_EQ("Folders", nameOf(control("Dir1")));
    EXPECT_EQ("Exit", nameOf(control("Command1")));
    EXPECT_EQ(QAccessible::Button, interfaceOf(control("Command1"))->role());

    auto* drives = control<QComboBox>("Drive1");
    QAccessibleInterface* drive = interfaceOf(drives);
    EXPECT_EQ(QAccessible::ComboBox, drive->role());
    EXPECT_EQ("Drives", drive->text(QAccessible::Name));
    EXPECT_EQ(drives->currentText(), drive->text(QAccessible::Value));
    ASSERT_EQ(1, drive->childCount());
    EXPECT_EQ(drives->view(), drive->child(0)->object());
    EXPECT_EQ(0, drive->indexOfChild(drive->child(0)));
    EXPECT_TRUE(drive->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));

    drives->setCurrentIndex(-1);
    EXPECT_EQ("Drives", drive->text(QAccessible::Name));
    EXPECT_EQ("", drive->text(QAccessible::Value));
    // The panel says how to get around it.
    EXPECT_TRUE(descriptionOf(control("Pic1")).contains("Typing n or a full stop asks to delete the selected file"));
}

// Only the panel, its four controls and the entries of the lists take the focus.
TEST_F(Accessibility, OnlyThePanelAndItsControlsTakeTheFocus)
{
    writePlane("a.pln", PlaneBuilder().name("Alpha").type(60));
    openWindow();
    const QList<QObject*> controls{control("Pic1"), control("File1"), control("Dir1"), control("Drive1"),
                                   control("Command1")};
    for (QAccessibleInterface* interface : treeOf(window.get())) {
        if (!interface->state().focusable)
            continue;
        QAccessibleInterface* owner = interface;
        while (owner && !controls.contains(owner->object()))
            owner = owner->parent();
        EXPECT_NE(nullptr, owner) << interface->text(QAccessible::Name).toStdString() << " role "
                                  << interface->role();
    }
}

// Each value of the sheet reads with its caption; a payload slot with the
// slot's own caption label's text.
TEST_F(Accessibility, ValuesReadWithTheirCaptions)
{
    writeSample("quorrin.pln");
    openWindow();
    EXPECT_EQ("Guns1: N/A", nameOf(control("Label30")));
    EXPECT_EQ("Weight: blank", nameOf(control("Label15")));

    clickFile("quorrin.pln");
    EXPECT_EQ("Name: Swift Needle", nameOf(control("Label1")));
    EXPECT_EQ("Weight: 5980", nameOf(control("Label15")));
    EXPECT_EQ("Engine: Drummel V-1810 Nitro", nameOf(control("Label13")));
    EXPECT_EQ("Inner Wing Guns", nameOf(control("Label25")));
    EXPECT_EQ("Inner Wing Guns: (2) .40 Cal", nameOf(control("Label30")));
    EXPECT_EQ("Upper Nose Guns: (1) .50 Cal", nameOf(control("Label33")));
    EXPECT_EQ("Front: 2", nameOf(control("Label45")));
    // Each value label's name begins with its caption label's as read.
    for (const ValueCaption& caption : valueCaptions) {
        const auto& value = *std::ranges::find(labelSpecs, caption.value, &LabelSpec::field);
        QString captionName = nameOf(control(caption.captionLabel));
        if (!captionName.endsWith(':'))
            captionName += ':';
        EXPECT_TRUE(nameOf(control(value.name)).startsWith(captionName + ' ')) << value.name;
    }
}

// Names and descriptions are plain text: a label's description is its
// tooltip's text without markup, while the tooltip itself stays as it is.
TEST_F(Accessibility, NamesAndDescriptionsArePlainText)
{
    writePlane("odd.pln", PlaneBuilder().name("Tom & <b>Jerry</b> &amp;").type(60));
    openWindow();
    clickFile("odd.pln");
    QLabel* title = control<QLabel>("Label1");
    EXPECT_EQ("Name: Tom & <b>Jerry</b> &amp;", nameOf(title));
    const QString toolTip = QString::fromStdString(window->viewer().toolTip(&PlaneSheet::planeName));
    EXPECT_EQ(toolTip, descriptionOf(title));
    EXPECT_TRUE(title->toolTip().startsWith("<p style='white-space:pre'>"));
    settle();
    EXPECT_TRUE(descriptionOf(fileList()).startsWith("Name: Tom & <b>Jerry</b> &amp;, Plane Type: Corvane"));

    // Nothing else in the window reads as a tag or an entity.
    const QRegularExpression markup("<[A-Za-z/!]|&[#A-Za-z0-9]+;");
    for (QAccessibleInterface* interface : treeOf(window.get())) {
        for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
            const QString text = interface->text(kind).remove("<b>Jerry</b> &amp;");
            EXPECT_FALSE(text.contains(markup)) << text.toStdString();
        }
    }
}

// After each decode by the keyboard, File1 describes the plane and tells
// the change once the focus has reached the new entry; Enter decodes the
// selected file again and tells it again.
TEST_F(Accessibility, FileListDescribesEachDecodedPlane)
{
    writeSample("quorrin.pln");
    writeSample("ulbrane.pln");
    openWindow();
    FileList* files = fileList();
    EXPECT_EQ("", descriptionOf(files));
    // The focus stands on the first entry, which Space selects.
    files->setFocus();
    press(Qt::Key_Space);
    settle();
    EXPECT_EQ("quorrin.pln", fileList()->fileName());
    EXPECT_EQ(QString::fromStdString(window->viewer().planeDescription()), descriptionOf(files));
    EXPECT_TRUE(descriptionOf(files).startsWith(
        "Name: Swift Needle, Plane Type: Quorrin, Max Speed: 438, Weight: 5980, Engine: Drummel V-1810 Nitro"));

    toldEvents().clear();
    press(Qt::Key_Down);
    settle();
    EXPECT_TRUE(descriptionOf(files).startsWith("Name: Old Thunder, Plane Type: Ulbrane"));
    std::vector<ToldEvent> told = toldFor(files);
    // The plane is told once for the list and once for the row where the
    // focus now stands, after the focus moved there.
    const auto focus = std::ranges::find(told, QAccessible::Focus, &ToldEvent::type);
    ASSERT_NE(told.end(), focus);
    EXPECT_EQ(1, focus->child);
    const std::vector<ToldEvent> after(focus, told.end());
    EXPECT_EQ(2, std::ranges::count(after, QAccessible::DescriptionChanged, &ToldEvent::type));
    EXPECT_EQ(1, std::ranges::count_if(after, [](const ToldEvent& event) {
                  return event.type == QAccessible::DescriptionChanged && event.child == 1;
              }));
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(files)->child(1);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(descriptionOf(files), row->text(QAccessible::Description));
    EXPECT_EQ("", QAccessible::queryAccessibleInterface(files)->child(0)->text(QAccessible::Description));

    toldEvents().clear();
    writePlane("ulbrane.pln", PlaneBuilder().name("Repainted").type(60));
    press(Qt::Key_Return);
    settle();
    EXPECT_EQ("Repainted", labelText("Label1"));
    EXPECT_TRUE(descriptionOf(files).startsWith("Name: Repainted, "));
    EXPECT_EQ(2, std::ranges::count(toldFor(files), QAccessible::DescriptionChanged, &ToldEvent::type));

    toldEvents().clear();
    press(Qt::Key_Return);
    settle();
    EXPECT_EQ(2, std::ranges::count(toldFor(files), QAccessible::DescriptionChanged, &ToldEvent::type));
}

// The focus is told only where it is: Dir1, moved by the viewer while the
// focus is elsewhere, tells no focus on an entry of its own.
TEST_F(Accessibility, FolderListTellsTheFocusOnlyWhileItHasIt)
{
    writePlane("a.pln", PlaneBuilder().name("Alpha").type(60));
    std::filesystem::create_directory(folder.path() / "hangar");
    writePlane("hangar/c.pln", PlaneBuilder().name("Charlie").type(68));
    openWindow();
    control("Drive1")->setFocus();
    toldEvents().clear();
    window->openPath(pathOf("hangar/c.pln"));
    EXPECT_EQ("Charlie", labelText("Label1"));
    EXPECT_EQ(0, std::ranges::count(toldFor(folderList()), QAccessible::Focus, &ToldEvent::type));

    folderList()->setFocus();
    toldEvents().clear();
    press(Qt::Key_Up);
    EXPECT_EQ(1, std::ranges::count(toldFor(folderList()), QAccessible::Focus, &ToldEvent::type));
}

// The delete box shows "Delete: PATH" to assistive technology as its text, with Yes and No buttons.
TEST_F(Accessibility, DeleteBoxReadsItsQuestionAndButtons)
{
    writePlane("a.pln", PlaneBuilder().name("Alpha").type(60));
    openWindow();
    clickFile("a.pln");
    QStringList texts, buttons;
    answerShownBox(QMessageBox::No, [&](QMessageBox& box) {
        for (QAccessibleInterface* interface : treeOf(&box)) {
            const QString name = interface->text(QAccessible::Name);
            if (interface->state().invisible || name.isEmpty())
                continue;
            if (interface->role() == QAccessible::Button)
                buttons.append(name);
            else if (interface->role() == QAccessible::StaticText)
                texts.append(name);
        }
    });
    type('n');
    EXPECT_EQ(QStringList{"Delete: " + QString::fromStdString(pathOf("a.pln"))}, texts);
    buttons.sort();
    EXPECT_EQ((QStringList{"No", "Yes"}), buttons);
    EXPECT_TRUE(exists("a.pln"));
}

// The keyboard alone browses files, folders and drives, deletes, copies the
// sheet and exits.
TEST_F(Accessibility, KeyboardAloneDoesWhatTheMouseDoes)
{
    writePlane("a.pln", PlaneBuilder().name("Alpha").type(60));
    writePlane("b.pln", PlaneBuilder().name("Bravo").type(64));
    std::filesystem::create_directory(folder.path() / "hangar");
    writePlane("hangar/c.pln", PlaneBuilder().name("Charlie").type(68));
    openWindow();

    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    EXPECT_EQ("Alpha", labelText("Label1"));
    type('c', Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("Alpha"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    type('.');
    EXPECT_FALSE(exists("a.pln"));

    press(Qt::Key_Tab);
    ASSERT_EQ(folderList(), QApplication::focusWidget());
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(pathOf("hangar"), fileList()->folder());
    EXPECT_EQ(QStringList{"c.pln"}, shownFiles());

    press(Qt::Key_Tab);
    auto* drives = control<QComboBox>("Drive1");
    ASSERT_EQ(drives, QApplication::focusWidget());
    press(Qt::Key_F4);
    ASSERT_TRUE(drives->view()->isVisible());
    press(Qt::Key_Home);
    press(Qt::Key_Return);
    EXPECT_EQ("/", fileList()->folder());
    EXPECT_EQ("/", folderList()->folder());

    press(Qt::Key_Tab);
    ASSERT_EQ(control("Command1"), QApplication::focusWidget());
    press(Qt::Key_Space);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace

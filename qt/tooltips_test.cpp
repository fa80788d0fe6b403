#include "window_test.h"

#include "file_system_fixture.h"

#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

namespace {

// A type 64 plane: a name, engine 2, a weight, slot 2 single with calibre 2.
PlaneBuilder ashgrel()
{
    PlaneBuilder plane;
    plane.name("Ash").code(position::engineCode, 2).word(position::weight, 0x72, 0x1f);
    plane.word(position::slotMask, 256).code(140, 2);
    return plane.type(64);
}

// A plane whose type code, 37.5, is none of the eleven.
PlaneBuilder strayType()
{
    return PlaneBuilder().name("Stray").word(position::typeCode, 0x80, 0x25);
}

constexpr const char* strayTypeWhy =
    "this file's type code 37.5 matches no plane type (offsets 199–200, bytes 80 25)";

class Tooltips : public WindowTest {
protected:
    void TearDown() override
    {
        QToolTip::hideText();
        WindowTest::TearDown();
    }

    // What hovering the label shows, as a person reads it: a tooltip that
    // looks like markup is shown as rich text.
    QString hoverText(const char* name) const
    {
        auto* label = control<QLabel>(name);
        const QPoint centre = label->rect().center();
        QHelpEvent hover(QEvent::ToolTip, centre, label->mapToGlobal(centre));
        QApplication::sendEvent(label, &hover);
        if (!QToolTip::isVisible())
            return "(no tooltip)";
        const QString text = QToolTip::text();
        if (!Qt::mightBeRichText(text))
            return text;
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }
};

// Before any decode every value label says its text is the window's own.
TEST_F(Tooltips, BeforeAnyDecodeTextsAreTheWindowsOwn)
{
    openWindow();
    for (const char* name : {"Label1", "Label23", "Label25", "Label30", "Label37"})
        EXPECT_EQ("the window's initial text", hoverText(name)) << name;
}

// A written field shows where this decode took its text from, line for line.
TEST_F(Tooltips, KnownPlaneTellsWhereEachTextCameFrom)
{
    writePlane("ash.pln", ashgrel());
    openWindow();
    clickFile("ash.pln");
    EXPECT_EQ("Weight: raw word at offsets 60–61, bytes 72 1f", hoverText("Label15"));
    EXPECT_EQ("Nose Guns 2: mask 1 < 2, flag at position 156 is 0: single; calibre at 140 = 2\n"
              "slot mask at offsets 131–132, bytes 00 01, scaled",
              hoverText("Label31"));
    EXPECT_EQ("Name: offsets 4–6, 3 characters, ended by the byte 00 at offset 7", hoverText("Label1"));
}

// A field that the last decode left names the file that wrote it, and why it was left.
TEST_F(Tooltips, KeptFieldNamesTheFileThatWroteIt)
{
    writePlane("ash.pln", ashgrel());
    writePlane("stray.pln", strayType());
    openWindow();
    clickFile("ash.pln");
    clickFile("stray.pln");
    EXPECT_EQ(QString("kept from ash.pln: ") + strayTypeWhy, hoverText("Label23"));
    EXPECT_EQ(QString("kept from ash.pln: ") + strayTypeWhy, hoverText("Label15"));
    EXPECT_EQ("Name: offsets 4–8, 5 characters, ended by the byte 00 at offset 9", hoverText("Label1"));
    EXPECT_EQ(QString("Payload slot 2: reset to \"N/A\"; ") + strayTypeWhy, hoverText("Label31"));
}

// A field that no decode has written yet is kept as the window's initial text.
TEST_F(Tooltips, NeverWrittenFieldIsTheWindowsInitialText)
{
    writePlane("odd.pln", PlaneBuilder().code(position::engineCode, 6).type(60));
    openWindow();
    clickFile("odd.pln");
    EXPECT_EQ("kept as the window's initial text: engine code 6 is none of this type's engines "
              "(offsets 47–48, bytes 00 06)",
              hoverText("Label13"));
}

// A file that cannot be read is named with the reason, in the title box and every kept field, before where
// the text is kept from.
TEST_F(Tooltips, UnreadableFileIsToldInTheTitleBox)
{
    TemporaryFolder elsewhere;
    PlaneBuilder().writeTo(elsewhere.path() / "target.pln");
    std::filesystem::create_symlink(elsewhere.path() / "target.pln", folder.path() / "link.pln");
    writePlane("ash.pln", ashgrel());
    openWindow();
    clickFile("ash.pln");
    // The link's target goes where the window does not watch: link.pln stays listed.
    std::filesystem::remove(elsewhere.path() / "target.pln");
    clickFile("link.pln");
    const QString unreadable = "this file could not be read: " + QString::fromStdString(missingFileReason());
    EXPECT_EQ("link.pln: " + unreadable + "\nkept from ash.pln", hoverText("Label1"));
    EXPECT_EQ("link.pln: " + unreadable + "\nkept from ash.pln", hoverText("Label23"));
    EXPECT_EQ("Payload slot 1: reset to \"N/A\"; " + unreadable, hoverText("Label30"));
}

// File names that look like markup show as they are written, and each line stays one line.
TEST_F(Tooltips, MarkupLookingNamesShowLiterally)
{
    const std::string markup = "<b>bold &amp; <br>.pln";
    writePlane(markup, ashgrel());
    writePlane("stray.pln", strayType());
    openWindow();
    clickFile(QString::fromStdString(markup));
    clickFile("stray.pln");
    EXPECT_EQ(QString::fromStdString("kept from " + markup + ": ") + strayTypeWhy, hoverText("Label20"));
}

}  // namespace

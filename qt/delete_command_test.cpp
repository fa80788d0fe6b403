#include "window_test.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProxyStyle>

namespace {

class DeleteCommand : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writePlane("a.pln", PlaneBuilder().name("Alpha").type(60));
        writePlane("n1.pln", PlaneBuilder().name("November One").type(64));
        writePlane("n2.pln", PlaneBuilder().name("November Two").type(68));
        openWindow();
    }

    QString shownPathOf(const std::string& name) const { return QString::fromStdString(pathOf(name)); }
};

// Yes removes exactly the selected file and the list re-reads; the sheet stays.
TEST_F(DeleteCommand, YesDeletesTheSelectedFile)
{
    clickFile("n1.pln");
    MessageBox::setNextAnswer(QMessageBox::Yes);
    type('.');
    EXPECT_FALSE(exists("n1.pln"));
    EXPECT_TRUE(exists("a.pln"));
    EXPECT_TRUE(exists("n2.pln"));
    EXPECT_EQ((QStringList{"a.pln", "n2.pln"}), shownFiles());
    EXPECT_EQ("November One", labelText("Label1"));
}

// No changes nothing.
TEST_F(DeleteCommand, NoKeepsTheFile)
{
    clickFile("a.pln");
    folderList()->setFocus();
    MessageBox::setNextAnswer(QMessageBox::No);
    type('n');
    EXPECT_TRUE(exists("a.pln"));
    EXPECT_EQ(3, shownFiles().size());
}

// "N", the Delete key and other characters never ask, whichever control has the focus.
TEST_F(DeleteCommand, OtherKeysDoNothing)
{
    clickFile("a.pln");
    for (const char* name : {"Pic1", "File1", "Dir1", "Drive1", "Command1"}) {
        control(name)->setFocus();
        MessageBox::setNextAnswer(QMessageBox::Yes);
        type('N', Qt::ShiftModifier);
        press(Qt::Key_Delete);
        type('x');
        type(',');
        EXPECT_TRUE(exists("a.pln")) << name;
    }
    MessageBox::setNextAnswer(QMessageBox::NoButton);
}

// After the answer the typed "n" reaches File1, which moves to the next "n" entry and decodes it.
TEST_F(DeleteCommand, TypedKeyReachesTheFocusedList)
{
    clickFile("a.pln");
    fileList()->setFocus();
    MessageBox::setNextAnswer(QMessageBox::No);
    type('n');
    EXPECT_TRUE(exists("a.pln"));
    EXPECT_EQ("n1.pln", fileList()->fileName());
    EXPECT_EQ("November One", labelText("Label1"));
}

// With no entry selected the path names the folder: nothing is deleted, and a warning says so.
TEST_F(DeleteCommand, FolderIsNeverDeleted)
{
    EXPECT_EQ(folder.text() + '/', window->selectedPath());
    MessageBox::setNextAnswer(QMessageBox::Yes);
    QString warning;
    answerShownBox(QMessageBox::Ok, [&warning](QMessageBox& box) { warning = box.text(); });
    type('n');
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
    EXPECT_EQ(3, shownFiles().size());
    EXPECT_EQ("Cannot delete " + QString::fromStdString(window->selectedPath()) + ": it is a folder, not a file.", warning);
}

// A failed deletion names the path and the reason, and the list re-reads.
TEST_F(DeleteCommand, FailedDeletionWarns)
{
    clickFile("n2.pln");
    std::filesystem::remove(folder.path() / "n2.pln");
    MessageBox::setNextAnswer(QMessageBox::Yes);
    QString warning;
    answerShownBox(QMessageBox::Ok, [&warning](QMessageBox& box) {
        warning = box.text();
        EXPECT_EQ(QMessageBox::Warning, box.icon());
    });
    type('.');
    EXPECT_EQ("Cannot delete " + shownPathOf("n2.pln") + ": there is no such file.", warning);
    EXPECT_EQ((QStringList{"a.pln", "n1.pln"}), shownFiles());
}

// A symbolic link is removed itself, never its target.
TEST_F(DeleteCommand, LinkIsRemovedNotItsTarget)
{
    TemporaryFolder elsewhere;
    PlaneBuilder().name("Target").type(60).writeTo(elsewhere.path() / "target.pln");
    std::filesystem::create_symlink(elsewhere.path() / "target.pln", folder.path() / "link.pln");
    window->rereadFolder();
    clickFile("link.pln");
    MessageBox::setNextAnswer(QMessageBox::Yes);
    type('n');
    EXPECT_FALSE(exists("link.pln"));
    EXPECT_TRUE(std::filesystem::exists(elsewhere.path() / "target.pln"));
}

// A style that puts icons on dialog buttons, as some desktops' platforms ask,
// for as long as it lives.
class IconsOnDialogButtons {
public:
    IconsOnDialogButtons() { QApplication::setStyle(new Style(previous)); }
    ~IconsOnDialogButtons() { QApplication::setStyle(previous); }

private:
    class Style : public QProxyStyle {
    public:
        using QProxyStyle::QProxyStyle;
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* data) const override
        {
            if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
                return 1;
            return QProxyStyle::styleHint(hint, option, widget, data);
        }
    };

    const QString previous = QApplication::style()->name();
};

// The real box: "Delete: " and the path as plain text, Yes and No with Yes the
// default, no icon; the window's face, no icons on the buttons, and wide enough
// for the title with the window icon and three buttons beside it.
TEST_F(DeleteCommand, RealBoxAsksBeforeDeleting)
{
    writePlane("<b>bold &amp; more.pln", PlaneBuilder().name("Markup").type(60));
    window->rereadFolder();
    clickFile("<b>bold &amp; more.pln");
    const IconsOnDialogButtons style;
    answerShownBox(QMessageBox::Yes, [this](QMessageBox& box) {
        EXPECT_EQ("Delete: " + shownPathOf("<b>bold &amp; more.pln"), box.text());
        EXPECT_EQ(Qt::PlainText, box.textFormat());
        EXPECT_EQ("Aethervane Plane Viewer", box.windowTitle());
        EXPECT_EQ(QMessageBox::Yes | QMessageBox::No, box.standardButtons());
        EXPECT_EQ(box.button(QMessageBox::Yes), static_cast<QAbstractButton*>(box.defaultButton()));
        EXPECT_EQ(QMessageBox::NoIcon, box.icon());
        EXPECT_TRUE(box.isModal());
        const QString face = QFontInfo(window->font()).family();
        const auto labels = box.findChildren<QLabel*>();
        const auto label = std::ranges::find(labels, box.text(), &QLabel::text);
        ASSERT_NE(labels.end(), label);
        EXPECT_EQ(face, QFontInfo((*label)->font()).family());
        for (QAbstractButton* button : box.buttons()) {
            EXPECT_EQ(face, QFontInfo(button->font()).family()) << button->text().toStdString();
            EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
        }
        QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        titleFont.setBold(true);
        const QFontMetrics title(titleFont);
        EXPECT_GE(box.width(), title.horizontalAdvance(box.windowTitle()) + 8 * title.height());
    });
    type('.');
    EXPECT_FALSE(exists("<b>bold &amp; more.pln"));
    EXPECT_TRUE(exists("a.pln"));
}

}  // namespace

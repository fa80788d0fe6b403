#include "window_test.h"

namespace {

class NamesAsBytes : public WindowTest {};

// Started in a folder that is not UTF-8 beside its U+FFFD twin, the window
// lists, decodes and deletes only its own folder's file.
TEST_F(NamesAsBytes, TwinFolderIsNeverTouched)
{
    std::filesystem::create_directory(folder.path() / "D\xff");
    std::filesystem::create_directory(folder.path() / "D\xef\xbf\xbd");
    writePlane("D\xff/x.pln", PlaneBuilder().name("Own Plane").type(60));
    writePlane("D\xef\xbf\xbd/x.pln", PlaneBuilder().name("Twin Plane").type(64));
    openWindowIn(pathOf("D\xff"));

    EXPECT_EQ(pathOf("D\xff"), fileList()->folder());
    EXPECT_EQ(pathOf("D\xff"), folderList()->folder());
    EXPECT_EQ(QStringList{"x.pln"}, shownFiles());
    EXPECT_EQ("D\\xff", folderList()->currentItem()->text(0));
    clickFile("x.pln");
    EXPECT_EQ("Own Plane", labelText("Label1"));

    QString asked;
    answerShownBox(QMessageBox::Yes, [&asked](QMessageBox& box) { asked = box.text(); });
    type('n');
    EXPECT_EQ("Delete: " + QString::fromStdString(folder.text()) + "/D\\xff/x.pln", asked);
    EXPECT_FALSE(exists("D\xff/x.pln"));
    EXPECT_TRUE(exists("D\xef\xbf\xbd/x.pln"));
    EXPECT_EQ(QStringList{}, shownFiles());
}

// Names that are not UTF-8 are listed, shown escaped, and each decodes and
// deletes its own file; Dir1 opens such a folder by its exact bytes.
TEST_F(NamesAsBytes, UndecodableNamesAreListedShownEscapedAndUsedExactly)
{
    writePlane("caf\xe9.pln", PlaneBuilder().name("Latin One").type(60));
    writePlane("twin\xff.pln", PlaneBuilder().name("Own Twin").type(60));
    writePlane("twin\xef\xbf\xbd.pln", PlaneBuilder().name("Other Twin").type(64));
    writePlane("line\nbreak.pln", PlaneBuilder().name("Broken Line").type(68));
    std::filesystem::create_directory(folder.path() / "sub\xff");
    writePlane("sub\xff/inner.pln", PlaneBuilder().name("Inner").type(72));
    openWindow();

    EXPECT_EQ((QStringList{"caf\\xe9.pln", "line\\nbreak.pln", "twin\xef\xbf\xbd.pln", "twin\\xff.pln"}), shownFiles());
    clickFile("twin\\xff.pln");
    EXPECT_EQ("twin\xff.pln", fileList()->fileName());
    EXPECT_EQ("Own Twin", labelText("Label1"));
    clickFile("twin\xef\xbf\xbd.pln");
    EXPECT_EQ("Other Twin", labelText("Label1"));
    clickFile("caf\\xe9.pln");
    EXPECT_EQ("Latin One", labelText("Label1"));

    clickFile("twin\\xff.pln");
    MessageBox::setNextAnswer(QMessageBox::Yes);
    type('.');
    EXPECT_FALSE(exists("twin\xff.pln"));
    EXPECT_TRUE(exists("twin\xef\xbf\xbd.pln"));
    EXPECT_TRUE(exists("caf\xe9.pln"));

    const auto subfolders = folderList()->findItems("sub\\xff", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(1, subfolders.size());
    folderList()->setCurrentItem(subfolders[0]);
    folderList()->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(pathOf("sub\xff"), fileList()->folder());
    EXPECT_EQ(QStringList{"inner.pln"}, shownFiles());
}

// A right-to-left override, a leading U+FEFF and a typed escape show escaped
// in File1 and in the delete box, so that no name passes for another: the box
// names exactly the file that Yes deletes.
TEST_F(NamesAsBytes, FormatCharactersAndBackslashesShowEscaped)
{
    writePlane("invoice\xe2\x80\xaenlp.pln", PlaneBuilder().name("Reversed").type(60));
    writePlane("\xef\xbb\xbf" "bom.pln", PlaneBuilder().name("Marked").type(60));
    writePlane("twin\\xff.pln", PlaneBuilder().name("Typed Escape").type(60));
    writePlane("twin\xff.pln", PlaneBuilder().name("Byte").type(64));
    openWindow();

    // Sorted as Qt sorts, a U+FEFF at the start left out.
    EXPECT_EQ((QStringList{"\\xef\\xbb\\xbf" "bom.pln", "invoice\\xe2\\x80\\xaenlp.pln", "twin\\\\xff.pln", "twin\\xff.pln"}),
              shownFiles());
    clickFile("invoice\\xe2\\x80\\xaenlp.pln");
    EXPECT_EQ("Reversed", labelText("Label1"));
    QString asked;
    answerShownBox(QMessageBox::Yes, [&asked](QMessageBox& box) { asked = box.text(); });
    type('n');
    EXPECT_EQ("Delete: " + folderText() + "/invoice\\xe2\\x80\\xaenlp.pln", asked);
    EXPECT_FALSE(exists("invoice\xe2\x80\xaenlp.pln"));

    clickFile("twin\\\\xff.pln");
    EXPECT_EQ("Typed Escape", labelText("Label1"));
    answerShownBox(QMessageBox::No, [&asked](QMessageBox& box) { asked = box.text(); });
    type('n');
    EXPECT_EQ("Delete: " + folderText() + "/twin\\\\xff.pln", asked);
    EXPECT_TRUE(exists("twin\\xff.pln"));
}

}  // namespace

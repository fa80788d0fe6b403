/*
 * Checks where the window ends up when it is given a path, at start or by a drop, and what it says
 * when the path cannot be used. The tests share one small folder tree and read the lists and
 * Label1 through the fixture's helpers. Those that expect a warning create a BoxAnswerer before
 * the window, because the modal box would otherwise wait for a user.
 */
#include "display_name.h"
#include "file_system.h"
#include "window_test.h"

#include <QMimeData>

namespace {

class OpenPath : public WindowTest {
protected:
    void SetUp() override
    {
        // Must run first: it records the current folder, to which TearDown returns.
        WindowTest::SetUp();
        writePlane("a.pln", PlaneBuilder().name("Alpha").type(60));
        std::filesystem::create_directory(folder.path() / "hangar");
        writePlane("hangar/b.pln", PlaneBuilder().name("Bravo").type(64));
        writePlane("hangar/c.pln", PlaneBuilder().name("Charlie").type(68));
    }
};

// A folder as PATH opens the three lists there, with no entry selected.
TEST_F(OpenPath, FolderOpensTheListsThere)
{
    // The process itself runs in the parent folder, so lists showing hangar can only have followed
    // PATH.
    openWindow(pathOf("hangar"));
    EXPECT_EQ(pathOf("hangar"), fileList()->folder());
    EXPECT_EQ(pathOf("hangar"), folderList()->folder());
    EXPECT_EQ((QStringList{"b.pln", "c.pln"}), shownFiles());
    EXPECT_EQ("", fileList()->fileName());
    EXPECT_EQ("", labelText("Label1"));
}

// A file as PATH, here relative, opens its folder with it selected and decoded.
TEST_F(OpenPath, FileOpensItsFolderSelectedAndDecoded)
{
    // Resolved against the temporary folder, which openWindow makes current first. The "./" must
    // not survive into folder().
    openWindow("hangar/./c.pln");
    EXPECT_EQ(pathOf("hangar"), fileList()->folder());
    EXPECT_EQ("c.pln", fileList()->fileName());
    EXPECT_EQ("Charlie", labelText("Label1"));
}

// A PATH that cannot be opened is named in one warning; the window starts as without it.
TEST_F(OpenPath, MissingPathWarnsOnceAndStartsAsWithout)
{
    const struct {
        std::string path;
        QString reason;
    } cases[] = {
        {pathOf("missing\xff.pln"), "No such file or directory"},
        {pathOf("a.pln/inner"), "Not a directory"},
        {pathOf(".hidden.pln"), "the file list leaves hidden and system files out."},
    };
    // The file exists, so its warning comes from the list's rule and not from a failed lookup.
    writePlane(".hidden.pln", PlaneBuilder().name("Hidden").type(60));
    for (const auto& row : cases) {
        BoxAnswerer answerer;
        std::filesystem::current_path(folder.path());
        // The new window is built before the assignment destroys the previous row's. openWindow is
        // not used, as it waits for the window to be active while here a modal box opens over it.
        window = std::make_unique<MainWindow>(row.path);
        window->show();
        EXPECT_TRUE(QTest::qWaitFor([&answerer] { return !answerer.texts.isEmpty(); }));
        // The byte 0xff is not UTF-8 and would turn into U+FFFD in a QString, so the name is
        // escaped first and reads missing\xff.pln, with a visible backslash.
        EXPECT_EQ(QStringList{"Cannot open " + QString::fromStdString(escapedName(row.path)) + ": " + row.reason},
                  answerer.texts);
        EXPECT_EQ(folder.text(), fileList()->folder());
        EXPECT_EQ("", labelText("Label1"));
    }
}

// Started in a folder that has gone, the window says so once and starts in the home folder.
TEST_F(OpenPath, GoneStartFolderFallsBackToHome)
{
    TemporaryFolder home;
    const QByteArray previousHome = qgetenv("HOME");
    const QByteArray previousShellFolder = qgetenv("PWD");
    qputenv("HOME", QByteArray::fromStdString(home.text() + "/"));
    // Once the folder is removed the system cannot give its path, so PWD supplies the name that
    // the warning is expected to show.
    qputenv("PWD", QByteArray::fromStdString(pathOf("gone")));
    std::filesystem::create_directory(folder.path() / "gone");
    std::filesystem::current_path(folder.path() / "gone");
    std::filesystem::remove(folder.path() / "gone");

    BoxAnswerer answerer;
    window = std::make_unique<MainWindow>();
    EXPECT_TRUE(answerer.texts.isEmpty());  // told over the window, once it shows
    window->show();
    EXPECT_TRUE(QTest::qWaitFor([&answerer] { return !answerer.texts.isEmpty(); }));
    EXPECT_EQ(QStringList{"Cannot open the start folder " + QString::fromStdString(pathOf("gone")) +
                          ": No such file or directory. The lists show " + QString::fromStdString(home.text()) + "."},
              answerer.texts);
    EXPECT_EQ(home.text(), fileList()->folder());
    EXPECT_EQ(home.text(), folderList()->folder());
    EXPECT_EQ(platform::joinPath(home.text(), ""), window->selectedPath());
    // The checks above are EXPECT, which do not leave the test on failure, so the environment is
    // put back even then.
    qputenv("HOME", previousHome);
    qputenv("PWD", previousShellFolder);
}

// A file or folder dropped from a file manager opens as PATH does, by the URL's exact bytes.
TEST_F(OpenPath, DropOpensAsPathDoes)
{
    std::filesystem::create_directory(folder.path() / "hangar/sub\xff");
    writePlane("hangar/sub\xff/d.pln", PlaneBuilder().name("Delta").type(72));
    openWindow();
    const auto drop = [this](const QByteArray& uriList) {
        // Lives only until the lambda returns, so the window must take what it needs from it while
        // handling the events.
        QMimeData data;
        data.setData("text/uri-list", uriList);
        const QPoint centre = window->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(centre, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &dropped);
        EXPECT_TRUE(dropped.isAccepted());
    };

    // %FF is added after the encoding, which would turn its % into %25. It stands for the single
    // byte 0xff in the folder's name.
    drop("file://" + QByteArray::fromStdString(pathOf("hangar/sub")).toPercentEncoding("/") + "%FF/d.pln\r\n");
    // The opening may come after the drop event has returned, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return fileList()->fileName() == "d.pln"; }));
    EXPECT_EQ(pathOf("hangar/sub\xff"), fileList()->folder());
    EXPECT_EQ("Delta", labelText("Label1"));

    drop("file://" + QByteArray::fromStdString(pathOf("hangar")).toPercentEncoding("/") + "\r\n");
    EXPECT_TRUE(QTest::qWaitFor([this] { return fileList()->folder() == pathOf("hangar"); }));
    EXPECT_EQ((QStringList{"b.pln", "c.pln"}), shownFiles());
}

}  // namespace

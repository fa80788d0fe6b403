#pragma once

#include "browser_lists.h"
#include "main_window.h"
#include "message_box.h"
#include "plane_builder.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// GoogleTest shows Qt texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) { *out << texts.join(", ").toStdString(); }
inline void PrintTo(const QColor& colour, std::ostream* out) { *out << colour.name(QColor::HexArgb).toStdString(); }

// A window started in a fresh temporary folder, shown and active.
class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        MessageBox::setNextAnswer(QMessageBox::NoButton);
        previousFolder = QDir::currentPath();
    }

    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(previousFolder);
        MessageBox::setNextAnswer(QMessageBox::NoButton);
    }

    // Starts the window in the temporary folder, once its files are written.
    void openWindow()
    {
        QDir::setCurrent(folderText());
        window = std::make_unique<MainWindow>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QString folderText() const { return QString::fromStdString(folder.text()); }

    template <typename Widget = QWidget>
    Widget* control(const char* name) const
    {
        auto* widget = window->findChild<Widget*>(name);
        EXPECT_NE(nullptr, widget) << name;
        return widget;
    }

    // Types into the window, as the keyboard does: the focused control gets the key.
    void type(char character, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::keyClick(window->windowHandle(), character, modifiers);
    }
    void press(Qt::Key key) const { QTest::keyClick(window->windowHandle(), key); }

    QString labelText(const char* name) const { return control<QLabel>(name)->text(); }
    FileList* fileList() const { return control<FileList>("File1"); }
    FolderList* folderList() const { return control<FolderList>("Dir1"); }

    // Clicks the entry of File1 with this name.
    void clickFile(const QString& name)
    {
        const int row = fileList()->fileNames().indexOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        const QRect entry = fileList()->visualRect(fileList()->model()->index(row, 0));
        QTest::mouseClick(fileList()->viewport(), Qt::LeftButton, {}, entry.center());
    }

    void writePlane(const char* name, const PlaneBuilder& plane) const { plane.writeTo(folder.path() / name); }
    bool exists(const char* name) const { return std::filesystem::exists(std::filesystem::symlink_status(folder.path() / name)); }

    TemporaryFolder folder;
    std::unique_ptr<MainWindow> window;

private:
    QString previousFolder;
};

// Once the next modal box is shown, hands it to inspect and presses answer on it.
inline void answerShownBox(QMessageBox::StandardButton answer, std::function<void(QMessageBox&)> inspect)
{
    QTimer::singleShot(0, [answer, inspect] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return answerShownBox(answer, inspect);
        inspect(*box);
        box->button(answer)->click();
    });
}

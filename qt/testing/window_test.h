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
#include <optional>
#include <string>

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
        previousFolder = std::filesystem::current_path();
    }

    void TearDown() override
    {
        window.reset();
        std::filesystem::current_path(previousFolder);
        MessageBox::setNextAnswer(QMessageBox::NoButton);
    }

    // Starts the window in the temporary folder, once its files are written,
    // with startPath as the command line gives it.
    void openWindow(const std::optional<std::string>& startPath = std::nullopt) { openWindowIn(folder.path(), startPath); }

    // Starts the window with the process in the folder at path, exact bytes.
    void openWindowIn(const std::filesystem::path& current, const std::optional<std::string>& startPath = std::nullopt)
    {
        std::filesystem::current_path(current);
        window = std::make_unique<MainWindow>(startPath);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QString folderText() const { return QString::fromStdString(folder.text()); }
    // The temporary folder's path joined with name.
    std::string pathOf(const std::string& name) const { return folder.text() + '/' + name; }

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

    // The rows of File1 as they are shown.
    QStringList shownFiles() const
    {
        QStringList rows;
        for (int row = 0; row < fileList()->rowCount(); ++row)
            rows.append(fileList()->rowText(row));
        return rows;
    }

    // Clicks the entry of File1 shown with this text.
    void clickFile(const QString& name)
    {
        const int row = shownFiles().indexOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        const QRect entry = fileList()->rowRect(row);
        QTest::mouseClick(fileList()->viewport(), Qt::LeftButton, {}, entry.center());
    }

    void writePlane(const std::string& name, const PlaneBuilder& plane) const { plane.writeTo(pathOf(name)); }
    bool exists(const std::string& name) const
    {
        return std::filesystem::exists(std::filesystem::symlink_status(pathOf(name)));
    }

    TemporaryFolder folder;
    std::unique_ptr<MainWindow> window;

private:
    std::filesystem::path previousFolder;
};

// Answers every modal box shown while it lives, keeping their texts.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        QObject::connect(&poll, &QTimer::timeout, [this, answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
                texts.append(box->text());
                box->button(answer)->click();
            }
        });
        poll.start(0);
    }

    QStringList texts;

private:
    QTimer poll;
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

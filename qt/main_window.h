/*
 * Joins a Viewer to its Qt widgets in both directions. The window owns the viewer as core, and the
 * inline public calls forward straight to it. Results come back through the private overrides,
 * since the window is itself the ViewerView. That base is private, so outside code cannot use the
 * window as a view.
 */
#pragma once

#include "viewer.h"

#include <QMainWindow>
#include <QTimer>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class DriveList;
class FileList;
class FolderList;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QSocketNotifier;

// frmMain: the plane sheet in labels on the left, the browser panel on the
// right, showing the viewer and passing it the user's events.
class MainWindow : public QMainWindow, private ViewerView {
    Q_OBJECT

public:
    // Starts the viewer in startPath (see Viewer::start).
    explicit MainWindow(const std::optional<std::string>& startPath = std::nullopt, QWidget* parent = nullptr);
    ~MainWindow() override;

    Viewer& viewer() { return core; }
    const PlaneSheet& sheet() const { return core.sheet(); }
    std::string selectedPath() const { return core.selectedPath(); }

public slots:
    // Puts the sheet as shown on the clipboard, in planesheet's text format.
    void copySheet();
    bool openPath(const std::string& path) { return core.openPath(path); }
    void rereadFolder() { core.rereadFolder(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Qt delivers a drop only after the drag was accepted, so this handler and dropEvent must
    // agree on what they take.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenu();
    void buildSheet(QWidget* surface);
    void buildPanel(QWidget* surface);
    void buildCopy(QWidget* surface);
    void tellPlane();
    static void setAccessibleTexts(QWidget* widget, const QString& name, const QString& description);
    void decodeAgainOnEnter(const QKeyEvent& key);

    void showFiles(bool sameFolder) override;
    void showFileSelection() override;
    void showFileAdded(std::size_t row) override;
    void showFileRemoved(std::size_t row) override;
    void showFolders(bool sameFolder) override;
    void showFolderAdded(std::size_t row) override;
    void showFolderRemoved(std::size_t row) override;
    void showDrive() override;
    void showSheet() override;
    void showWaitCursor(bool shown) override;
    bool askYesNo(const std::string& text) override;
    void warn(const std::string& text) override;
    void waitOn(std::intptr_t handle) override;
    void wakeAfter(std::chrono::milliseconds delay) override;

    // Constructed before the fields below, so a callback made during its construction would find
    // them not yet initialised.
    Viewer core;
    // Pairs each label with a pointer to a PlaneSheet text member, so one loop can read
    // sheet().*member for every label.
    std::vector<std::pair<QLabel*, std::string PlaneSheet::*>> sheetLabels;
    QFrame* panel = nullptr;
    FileList* files = nullptr;
    FolderList* folders = nullptr;
    DriveList* drives = nullptr;
    QMenu* sheetMenu = nullptr;
    QSocketNotifier* changes = nullptr;
    // Declared after core and so destroyed before it: no timeout can arrive once the viewer is
    // gone.
    QTimer wakeTimer;
    bool shownOnce = false;
    bool planeToTell = false;
};

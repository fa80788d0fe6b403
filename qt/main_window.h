#pragma once

#include "plane_sheet.h"
#include "sheet_origins.h"

#include <QMainWindow>
#include <QStringList>

#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

class DriveList;
class FileList;
class FolderList;
class BusyCursor;
class FolderWatch;
struct FolderContents;
class QFrame;
class QLabel;
class QMenu;

// frmMain: the plane sheet in labels on the left, the browser panel on the right.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Starts in startPath as openPath opens it; without it, or when it cannot
    // be opened, in the current folder (or, when that cannot be listed, in the
    // home folder, else the root, with a warning).
    explicit MainWindow(const std::optional<std::string>& startPath = std::nullopt, QWidget* parent = nullptr);
    ~MainWindow() override;

    const PlaneSheet& sheet() const { return planeSheet; }
    // The folder of File1, the platform's separator and the selected name: exact bytes.
    std::string selectedPath() const;

public slots:
    void decodeSelectedFile();
    // Puts the sheet as shown on the clipboard, in planesheet's text format.
    void copySheet();
    void deleteSelectedFile();
    // A folder opens the three lists there; a file opens its folder with that
    // file selected and decoded, as a click does. Anything else, or what cannot
    // be opened, changes nothing and is named in one warning.
    bool openPath(const std::string& path);
    // Moves Dir1 and File1 to folder, or warns and stays.
    bool openFolder(const std::string& folder);
    // Reads the shown folder anew, keeping File1's selection; decodes nothing.
    void rereadFolder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenu();
    void buildSheet(QWidget* surface);
    void buildPanel(QWidget* surface);
    void buildCopy(QWidget* surface);
    void start(const std::optional<std::string>& startPath);
    void openDrive(const std::string& root);
    std::error_code readWatched(const std::string& folder, FolderContents& contents, BusyCursor& busy);
    void showFolder(const std::string& folder, FolderContents contents);
    void showSheet();
    // Shows a warning; one of the start waits until the window shows.
    void warn(const QString& text);

    PlaneSheet planeSheet;
    SheetOrigins origins;
    std::vector<std::pair<QLabel*, std::string PlaneSheet::*>> sheetLabels;
    QFrame* panel = nullptr;
    FileList* files = nullptr;
    FolderList* folders = nullptr;
    DriveList* drives = nullptr;
    FolderWatch* folderWatch = nullptr;
    QMenu* sheetMenu = nullptr;
    bool shownOnce = false;
    QStringList startWarnings;
};

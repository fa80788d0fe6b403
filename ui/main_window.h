#pragma once

#include "plane_sheet.h"

#include <QMainWindow>

#include <utility>
#include <vector>

class DriveList;
class FileList;
class FolderList;
class QFrame;
class QLabel;

// frmMain: the plane sheet in labels on the left, the browser panel on the right.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    const PlaneSheet& sheet() const { return planeSheet; }
    // The folder text of File1, the platform's separator, its file name text.
    QString selectedPath() const;

public slots:
    void decodeSelectedFile();
    void deleteSelectedFile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenu();
    void buildSheet(QWidget* surface);
    void buildPanel(QWidget* surface);
    void openDrive(const QString& root);
    void showSheet();

    PlaneSheet planeSheet;
    std::vector<std::pair<QLabel*, std::string PlaneSheet::*>> sheetLabels;
    QFrame* panel = nullptr;
    FileList* files = nullptr;
    FolderList* folders = nullptr;
    DriveList* drives = nullptr;
    bool shownOnce = false;
};

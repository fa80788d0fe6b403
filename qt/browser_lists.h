#pragma once

#include "file_list.h"
#include "viewer.h"

#include <QComboBox>
#include <QTreeWidget>

#include <string>

// Drive1: the viewer's drives. Picking one raises driveChosen.
class DriveList : public QComboBox {
    Q_OBJECT

public:
    explicit DriveList(const Viewer& viewer, QWidget* parent = nullptr);

    // Shows the viewer's current drive.
    void showDrive();

signals:
    void driveChosen(std::size_t index);

private:
    const Viewer& viewer;
};

// Dir1: the viewer's folder rows, from the root down to the folder shown, then
// its subfolders. A double click or Enter on an entry asks to open it; moving
// the current entry tells the viewer where the cursor stands.
class FolderList : public QTreeWidget {
    Q_OBJECT

public:
    explicit FolderList(Viewer& viewer, QWidget* parent = nullptr);

    const std::string& folder() const { return viewer.folder(); }
    // Shows the viewer's rows anew; for the same folder read anew the scrolling stays.
    void showFolders(bool sameFolder);
    // A subfolder's row came in at row, or went.
    void showFolderAdded(std::size_t row);
    void showFolderRemoved(std::size_t row);

signals:
    void folderOpened(std::size_t row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Every entry is always open: no branch marks are drawn.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    void openItem(QTreeWidgetItem* item);
    static std::size_t rowOf(const QTreeWidgetItem* item);
    // The item of the folder shown, which holds the subfolders' items.
    QTreeWidgetItem* shownFolderItem() const;
    // Numbers the subfolders' items from index on by their rows.
    void numberSubfolders(int index);
    void showCursor();

    Viewer& viewer;
    bool showing = false;
};

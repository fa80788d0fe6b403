#pragma once

#include "folder_contents.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QListView>
#include <QTreeWidget>

#include <string>
#include <string_view>

// A name or path as people read it (see escapedName), for rows, boxes and warnings.
QString shownText(std::string_view bytes);

// Drive1: the drives, or elsewhere the mounted volumes with the root first.
// Each entry keeps its root's exact bytes.
class DriveList : public QComboBox {
    Q_OBJECT

public:
    explicit DriveList(QWidget* parent = nullptr);

    std::string drive() const;
    // Shows the volume that holds folder, without raising driveChanged.
    void showDriveOf(std::string_view folder);

signals:
    void driveChanged(const std::string& root);
};

// Dir1: the folders from the root down to the current one, then its
// subfolders. A double click or Enter on an entry asks to open it. Each entry
// keeps its folder's exact bytes (Qt::UserRole, a QByteArray).
class FolderList : public QTreeWidget {
    Q_OBJECT

public:
    explicit FolderList(QWidget* parent = nullptr);

    const std::string& folder() const { return current; }
    // Shows folder, whose subfolders are subfolders, with folder itself current.
    void setFolders(const std::string& folder, const NameList& subfolders);
    // The same folder read anew: the current entry and the scrolling stay
    // where they still can.
    void updateFolders(const NameList& subfolders);

signals:
    void folderOpened(const std::string& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Every entry is always open: no branch marks are drawn.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    void openItem(QTreeWidgetItem* item);

    std::string current;
    NameList shownSubfolders;
};

// File1's rows: a folder's file names, kept as bytes and turned into text only
// for the rows that are shown.
class FileNames : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The keyboard's search by a typed prefix, on the bytes where they tell
    // the same as the shown text, so that typing stays quick in a large folder.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;

    const NameList& names() const { return list; }
    void setNames(NameList names);

private:
    NameList list;
};

// File1: the files of one folder, without hidden and system files, by name.
// Selecting an entry by mouse or keyboard raises fileClicked, and so does
// every click on the entry already selected. Focus alone selects nothing.
class FileList : public QListView {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent = nullptr);

    // The folder as the system writes it: only a root ends in a separator.
    const std::string& folder() const { return shownFolder; }
    // The selected entry's name, or empty.
    std::string fileName() const;

    // Shows names, the files of folder, with no entry selected.
    void setFiles(const std::string& folder, NameList names);
    // The same folder read anew: the selected entry stays selected if it is
    // still there, and the scrolling stays. This is no selection: fileClicked
    // is not raised.
    void updateFiles(NameList names);
    // Selects the entry name as a click does; false when it is not listed.
    bool selectFile(std::string_view name);

signals:
    void fileClicked();

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    FileNames files;
    std::string shownFolder;
    bool pressedOnSelected = false;
    bool keepingSelection = false;
};

#pragma once

#include "viewer.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QListView>
#include <QTreeWidget>

#include <string>
#include <string_view>

// A name or path as people read it (see escapedName), for rows, boxes and warnings.
QString shownText(std::string_view bytes);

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

    Viewer& viewer;
    bool showing = false;
};

// File1's rows: the viewer's file names, turned into text only for the rows
// that are shown.
class FileNames : public QAbstractListModel {
public:
    explicit FileNames(const NameList& names, QObject* parent = nullptr) : QAbstractListModel(parent), names(names) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The keyboard's search by a typed prefix: the viewer's own (findByPrefix),
    // quick in a large folder.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;

    // The names changed.
    void reset();

private:
    const NameList& names;
};

// File1: the files of the folder shown, by name. Selecting an entry by mouse
// or keyboard raises fileClicked, and so does every click on the entry already
// selected. Focus alone selects nothing.
class FileList : public QListView {
    Q_OBJECT

public:
    explicit FileList(const Viewer& viewer, QWidget* parent = nullptr);

    // The folder as the system writes it: only a root ends in a separator.
    const std::string& folder() const { return viewer.folder(); }
    // The selected entry's name, or empty.
    std::string fileName() const;

    // Shows the viewer's rows and selection anew; for the same folder read
    // anew the scrolling stays.
    void showFiles(bool sameFolder);
    // Shows the viewer's selection, which raises no fileClicked.
    void showSelection();

signals:
    void fileClicked(std::size_t row);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const Viewer& viewer;
    FileNames files;
    bool pressedOnSelected = false;
    bool showingSelection = false;
};

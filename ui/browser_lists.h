#pragma once

#include <QComboBox>
#include <QListView>
#include <QStringListModel>
#include <QTreeWidget>

// Drive1: the drives, or elsewhere the mounted volumes with "/" first.
class DriveList : public QComboBox {
    Q_OBJECT

public:
    explicit DriveList(QWidget* parent = nullptr);

    QString drive() const;
    // Shows the volume that holds folder, without raising driveChanged.
    void showDriveOf(const QString& folder);

signals:
    void driveChanged(const QString& root);
};

// Dir1: the folders from the root down to the current one, then its subfolders.
// A double click or Enter opens an entry.
class FolderList : public QTreeWidget {
    Q_OBJECT

public:
    explicit FolderList(QWidget* parent = nullptr);

    QString folder() const { return current; }
    // Moves to path if it can be listed; otherwise warns and stays.
    bool openFolder(const QString& path);

signals:
    void folderChanged(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Every entry is always open: no branch marks are drawn.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    void openItem(QTreeWidgetItem* item);
    void showFolder(const QString& path);

    QString current;
};

// File1: the files of one folder, without hidden and system files, by name.
// Selecting an entry by mouse or keyboard raises fileClicked, and so does
// every click on the entry already selected. Focus alone selects nothing.
class FileList : public QListView {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent = nullptr);

    // The folder in the platform's separators; only a root ends in one.
    QString folderText() const;
    // The selected entry's name, or empty.
    QString fileNameText() const;
    QStringList fileNames() const { return files.stringList(); }

    void setFolder(const QString& folder);
    void refresh();

signals:
    void fileClicked();

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStringListModel files;
    QString folder;
    bool pressedOnSelected = false;
};

// The files that File1 lists in folder, in its order.
QStringList listedFiles(const QString& folder);

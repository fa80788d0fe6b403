/*
 * Fills a combo box with the viewer's drives and a tree with its folder rows, and hands the user's
 * choices back as signals or cursor moves. The tree is a chain of open folders, one inside the
 * other, with the closed subfolders under the last. Items keep their row number in Qt::UserRole,
 * which must match the viewer's rows, so adding or removing a subfolder renumbers the items behind
 * it. While the tree is being changed, showing is set to keep those changes from moving the
 * viewer's cursor.
 */
#include "browser_lists.h"

#include <QKeyEvent>
#include <QScrollBar>

DriveList::DriveList(const Viewer& viewer, QWidget* parent) : QComboBox(parent), viewer(viewer)
{
    for (const Viewer::DriveRow& drive : viewer.drives())
        addItem(QString::fromStdString(drive.text));
    // activated comes from the user's pick only, so setCurrentIndex in showDrive raises no
    // driveChosen.
    connect(this, &QComboBox::activated, this, [this](int index) { emit driveChosen(static_cast<std::size_t>(index)); });
}

void DriveList::showDrive()
{
    const std::optional<std::size_t> drive = viewer.currentDrive();
    setCurrentIndex(drive ? static_cast<int>(*drive) : -1);
}

FolderList::FolderList(Viewer& viewer, QWidget* parent) : QTreeWidget(parent), viewer(viewer)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(8);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &FolderList::openItem);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // A null current names no row, and a change made while showing is set comes from the
        // viewer itself.
        if (current && !showing)
            this->viewer.moveFolderCursor(rowOf(current));
    });
}

void FolderList::showFolders(bool sameFolder)
{
    const int scrolled = verticalScrollBar()->value();
    showing = true;
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // Each row's parent is the last row one step less deep.
    std::vector<QTreeWidgetItem*> lastAtDepth;
    QTreeWidgetItem* cursor = nullptr;
    const std::vector<Viewer::FolderRow>& rows = viewer.folderRows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const Viewer::FolderRow& folder = rows[row];
        QTreeWidgetItem* parent = folder.depth > 0 ? lastAtDepth[folder.depth - 1] : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, QString::fromStdString(folder.text));
        item->setData(0, Qt::UserRole, QVariant::fromValue(row));
        item->setIcon(0, folder.open ? open : closed);
        // Drops deeper entries of an earlier branch. A row may be at most one step deeper than the
        // row before it, or the lookup of its parent would fall outside the vector.
        lastAtDepth.resize(folder.depth + 1);
        lastAtDepth[folder.depth] = item;
        if (row == viewer.folderCursor())
            cursor = item;
    }
    // Comes before the scrolling, since collapsed rows take no height and the saved value would be
    // cut to a shorter range.
    expandAll();
    setCurrentItem(cursor);
    if (sameFolder)
        verticalScrollBar()->setValue(scrolled);
    else
        scrollToItem(cursor);
    showing = false;
}

void FolderList::showFolderAdded(std::size_t row)
{
    const Viewer::FolderRow& folder = viewer.folderRows()[row];
    QTreeWidgetItem* parent = shownFolderItem();
    // A subfolder's depth equals the number of open rows above it: with three open rows, row 5 has
    // depth 3 and gets index 2.
    const int index = static_cast<int>(row - folder.depth);
    showing = true;
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromStdString(folder.text));
    item->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    parent->insertChild(index, item);
    numberSubfolders(index);
    showCursor();
    showing = false;
}

void FolderList::showFolderRemoved(std::size_t row)
{
    QTreeWidgetItem* parent = shownFolderItem();
    // Counts from the parent's own number, because the viewer's entry at row may by now be another
    // folder or none: with the parent at row 2, row 5 gives 5 - 3 = 2.
    const int index = static_cast<int>(row) - (static_cast<int>(rowOf(parent)) + 1);
    showing = true;
    delete parent->takeChild(index);
    numberSubfolders(index);
    showCursor();
    showing = false;
}

QTreeWidgetItem* FolderList::shownFolderItem() const
{
    QTreeWidgetItem* item = topLevelItem(0);
    const std::vector<Viewer::FolderRow>& rows = viewer.folderRows();
    // The first closed row is a subfolder and ends the way down.
    for (std::size_t row = 1; row < rows.size() && rows[row].open; ++row)
        item = item->child(0);
    return item;
}

void FolderList::numberSubfolders(int index)
{
    QTreeWidgetItem* parent = shownFolderItem();
    const std::size_t first = rowOf(parent) + 1;
    for (int i = index; i < parent->childCount(); ++i)
        parent->child(i)->setData(0, Qt::UserRole, QVariant::fromValue(first + static_cast<std::size_t>(i)));
}

// The current entry is the viewer's cursor, on the way down or among the subfolders.
void FolderList::showCursor()
{
    QTreeWidgetItem* parent = shownFolderItem();
    const std::size_t cursor = viewer.folderCursor();
    const std::size_t first = rowOf(parent) + 1;
    QTreeWidgetItem* item = parent;
    // With the shown folder at row 2, first is 3: cursor 4 is child 1, while cursor 0 climbs
    // twice, to the root.
    if (cursor >= first)
        item = parent->child(static_cast<int>(cursor - first));
    else
        for (std::size_t up = first - 1; up > cursor; --up)
            item = item->parent();
    if (currentItem() != item)
        setCurrentItem(item);
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        openItem(currentItem());
    else
        QTreeWidget::keyPressEvent(event);
}

// Qt's tree tells assistive technology that its current entry has the focus
// whenever that entry changes, also while the focus is elsewhere, as when the
// viewer moves Dir1 to the folder of a drive just picked: there it is not told.
// (Dir1 does not show the focus across all columns, the one other thing that
// QTreeView adds here.)
void FolderList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (hasFocus())
        QTreeWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

void FolderList::openItem(QTreeWidgetItem* item)
{
    if (item)
        emit folderOpened(rowOf(item));
}

std::size_t FolderList::rowOf(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).value<std::size_t>();
}

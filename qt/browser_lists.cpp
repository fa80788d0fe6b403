#include "browser_lists.h"

#include "display_name.h"
#include "name_search.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

QString shownText(std::string_view bytes)
{
    return QString::fromStdString(escapedName(bytes));
}

DriveList::DriveList(const Viewer& viewer, QWidget* parent) : QComboBox(parent), viewer(viewer)
{
    for (const Viewer::DriveRow& drive : viewer.drives())
        addItem(QString::fromStdString(drive.text));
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
        lastAtDepth.resize(folder.depth + 1);
        lastAtDepth[folder.depth] = item;
        if (row == viewer.folderCursor())
            cursor = item;
    }
    expandAll();
    setCurrentItem(cursor);
    if (sameFolder)
        verticalScrollBar()->setValue(scrolled);
    else
        scrollToItem(cursor);
    showing = false;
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

int FileNames::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(names.size());
}

QVariant FileNames::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return shownText(names[static_cast<std::size_t>(index.row())]);
}

QModelIndexList FileNames::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                 Qt::MatchFlags flags) const
{
    const bool typedSearch = role == Qt::DisplayRole && hits == 1 &&
                             (flags & Qt::MatchTypeMask) == Qt::MatchStartsWith &&
                             !(flags & (Qt::MatchCaseSensitive | Qt::MatchRecursive));
    if (!typedSearch)
        return QAbstractListModel::match(start, role, value, hits, flags);
    const std::size_t first = start.isValid() ? static_cast<std::size_t>(start.row()) : 0;
    const std::size_t row = findByPrefix(names, value.toString().toStdString(), first, flags & Qt::MatchWrap);
    return row < names.size() ? QModelIndexList{index(static_cast<int>(row))} : QModelIndexList{};
}

void FileNames::reset()
{
    beginResetModel();
    endResetModel();
}

FileList::FileList(const Viewer& viewer, QWidget* parent) : QListView(parent), viewer(viewer), files(viewer.files(), this)
{
    setModel(&files);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

std::string FileList::fileName() const
{
    const std::optional<std::size_t> row = viewer.selectedFile();
    return row ? std::string(viewer.files()[*row]) : std::string();
}

void FileList::showFiles(bool sameFolder)
{
    const int scrolled = verticalScrollBar()->value();
    files.reset();
    showSelection();
    if (sameFolder) {
        executeDelayedItemsLayout();
        verticalScrollBar()->setValue(scrolled);
    }
}

void FileList::showSelection()
{
    const std::optional<std::size_t> row = viewer.selectedFile();
    showingSelection = true;
    if (row) {
        const QModelIndex index = files.index(static_cast<int>(*row));
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    } else {
        selectionModel()->clearSelection();
    }
    showingSelection = false;
}

void FileList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListView::selectionChanged(selected, deselected);
    if (!selected.isEmpty() && !showingSelection)
        emit fileClicked(static_cast<std::size_t>(selected.indexes().front().row()));
}

void FileList::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint());
    pressedOnSelected = pressed.isValid() && selectionModel()->isSelected(pressed);
    QListView::mousePressEvent(event);
}

void FileList::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    // A click that did not change the selection decodes the entry once more.
    const QModelIndex released = indexAt(event->position().toPoint());
    if (std::exchange(pressedOnSelected, false) && selectionModel()->isSelected(released))
        emit fileClicked(static_cast<std::size_t>(released.row()));
}

#include "browser_lists.h"

#include "display_name.h"
#include "file_system.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {

QByteArray bytesOf(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view viewOf(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// True when folder is root or lies under it.
bool holds(std::string_view root, std::string_view folder)
{
    if (!folder.starts_with(root))
        return false;
    return folder.size() == root.size() || root.ends_with(platform::separator) ||
           folder[root.size()] == platform::separator;
}

}  // namespace

QString shownText(std::string_view bytes)
{
    return QString::fromStdString(escapedName(bytes));
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    for (const platform::Volume& volume : platform::mountedVolumes()) {
        const QString root = shownText(volume.root);
        addItem(volume.name.empty() ? root : root + " [" + shownText(volume.name) + "]", bytesOf(volume.root));
    }
    connect(this, &QComboBox::activated, this, [this] { emit driveChanged(drive()); });
}

std::string DriveList::drive() const
{
    return currentData().toByteArray().toStdString();
}

void DriveList::showDriveOf(std::string_view folder)
{
    int best = -1;
    qsizetype bestSize = -1;
    for (int i = 0; i < count(); ++i) {
        const QByteArray root = itemData(i).toByteArray();
        if (holds(viewOf(root), folder) && root.size() > bestSize) {
            best = i;
            bestSize = root.size();
        }
    }
    setCurrentIndex(best);
}

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(8);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &FolderList::openItem);
}

void FolderList::setFolders(const std::string& folder, const NameList& subfolders)
{
    current = folder;
    shownSubfolders = subfolders;
    std::vector<std::string_view> chain{current};
    while (!platform::lastName(chain.back()).empty())
        chain.push_back(platform::parentFolder(chain.back()));

    clear();
    QTreeWidgetItem* item = nullptr;
    auto addItem = [this](QTreeWidgetItem* parent, std::string_view name, std::string_view path, const QIcon& icon) {
        auto* added = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        added->setText(0, shownText(name));
        added->setData(0, Qt::UserRole, bytesOf(path));
        added->setIcon(0, icon);
        return added;
    };
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
        const std::string_view name = platform::lastName(*step);
        item = addItem(item, name.empty() ? *step : name, *step, open);
    }
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (std::size_t row = 0; row < subfolders.size(); ++row)
        addItem(item, subfolders[row], platform::joinPath(current, subfolders[row]), closed);
    expandAll();
    setCurrentItem(item);
    scrollToItem(item);
}

void FolderList::updateFolders(const NameList& subfolders)
{
    if (subfolders.sameListing(shownSubfolders))
        return;
    const QByteArray currentEntry = currentItem() ? currentItem()->data(0, Qt::UserRole).toByteArray() : QByteArray();
    const int scrolled = verticalScrollBar()->value();
    setFolders(std::string(current), subfolders);
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toByteArray() == currentEntry)
            setCurrentItem(*it);
    verticalScrollBar()->setValue(scrolled);
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        openItem(currentItem());
    else
        QTreeWidget::keyPressEvent(event);
}

void FolderList::openItem(QTreeWidgetItem* item)
{
    if (item)
        emit folderOpened(item->data(0, Qt::UserRole).toByteArray().toStdString());
}

int FileNames::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(list.size());
}

QVariant FileNames::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return shownText(list[static_cast<std::size_t>(index.row())]);
}

QModelIndexList FileNames::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                 Qt::MatchFlags flags) const
{
    const QString wanted = value.toString();
    // A prefix of printable ASCII without a backslash: wherever a name's first
    // bytes are ASCII, its shown text starts with them, or with a backslash
    // where a byte is escaped.
    const bool plainPrefix =
        role == Qt::DisplayRole && hits == 1 && (flags & Qt::MatchTypeMask) == Qt::MatchStartsWith &&
        !(flags & (Qt::MatchCaseSensitive | Qt::MatchRecursive)) && !wanted.isEmpty() &&
        std::ranges::all_of(wanted, [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F && c != '\\'; });
    if (!plainPrefix)
        return QAbstractListModel::match(start, role, value, hits, flags);

    const std::string prefix = wanted.toLower().toStdString();
    const auto matches = [&](std::string_view name) {
        const std::string_view head = name.substr(0, prefix.size());
        if (std::ranges::any_of(head, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            return shownText(name).startsWith(wanted, Qt::CaseInsensitive);
        return head.size() == prefix.size() && std::ranges::equal(head, prefix, {}, [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               });
    };
    const std::size_t first = start.isValid() ? static_cast<std::size_t>(start.row()) : 0;
    const std::size_t count = list.size();
    const std::size_t looked = flags & Qt::MatchWrap ? count : count - std::min(first, count);
    for (std::size_t step = 0; step < looked; ++step) {
        const std::size_t row = (first + step) % count;
        if (matches(list[row]))
            return {index(static_cast<int>(row))};
    }
    return {};
}

void FileNames::setNames(NameList names)
{
    beginResetModel();
    list = std::move(names);
    endResetModel();
}

FileList::FileList(QWidget* parent) : QListView(parent), files(this)
{
    setModel(&files);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

std::string FileList::fileName() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    return std::string(files.names()[static_cast<std::size_t>(selected.front().row())]);
}

void FileList::setFiles(const std::string& folder, NameList names)
{
    shownFolder = folder;
    files.setNames(std::move(names));
}

void FileList::updateFiles(NameList names)
{
    if (names.sameListing(files.names()))
        return;
    const std::string selected = fileName();
    const int scrolled = verticalScrollBar()->value();
    files.setNames(std::move(names));
    if (const std::size_t row = files.names().find(selected); !selected.empty() && row < files.names().size()) {
        keepingSelection = true;
        selectionModel()->setCurrentIndex(files.index(static_cast<int>(row)), QItemSelectionModel::ClearAndSelect);
        keepingSelection = false;
    }
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(scrolled);
}

bool FileList::selectFile(std::string_view name)
{
    const std::size_t row = files.names().find(name);
    if (row == files.names().size())
        return false;
    const QModelIndex index = files.index(static_cast<int>(row));
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
    return true;
}

void FileList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListView::selectionChanged(selected, deselected);
    if (!selected.isEmpty() && !keepingSelection)
        emit fileClicked();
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
        emit fileClicked();
}

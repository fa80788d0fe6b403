/*
 * Fills three browser widgets: a box of volumes, a tree of folders and a list of files. Entries of
 * the first two carry their full path as item data, apart from the text shown. Each widget reports
 * a choice by a signal and knows nothing of the other two, so their owner must pass the new path
 * on. The folder tree is rebuilt as a whole on a move, once a probe has shown that the folder can
 * be listed.
 */
#include "browser_lists.h"

#include "message_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStorageInfo>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

// Kernel and memory file systems that hold no files of the user's.
constexpr std::array<std::string_view, 23> pseudoFileSystems{
    "autofs",   "binfmt_misc", "bpf",        "cgroup",    "cgroup2", "configfs", "debugfs", "devpts",
    "devtmpfs", "efivarfs",    "fusectl",    "hugetlbfs", "mqueue",  "nsfs",     "proc",    "pstore",
    "ramfs",    "rpc_pipefs",  "securityfs", "selinuxfs", "sysfs",   "tmpfs",    "tracefs",
};

bool isPseudoFileSystem(const QByteArray& type)
{
    return std::ranges::find(pseudoFileSystems, std::string_view(type.constData(), type.size())) !=
           pseudoFileSystems.end();
}

struct Volume {
    QString root;
    QString name;
};

QList<Volume> volumes()
{
    QList<Volume> found;
#ifdef Q_OS_WIN
    for (const QFileInfo& drive : QDir::drives())
        found.append({drive.absolutePath(), QStorageInfo(drive.absolutePath()).name()});
#else
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && !isPseudoFileSystem(volume.fileSystemType()))
            found.append({volume.rootPath(), volume.name()});
    // The root is always offered, also where it is no mount point of its own,
    // as inside a chroot. "/" sorts first; a mounted root keeps its name.
    found.append({QDir::rootPath(), {}});
    // The sort must be stable: the unnamed root was appended last, so a mounted "/" stays ahead of
    // it, and unique keeps the first of equals. It also brings equal roots side by side, which
    // unique needs.
    std::ranges::stable_sort(found, {}, &Volume::root);
    const auto duplicates = std::ranges::unique(found, {}, &Volume::root);
    found.erase(duplicates.begin(), duplicates.end());
#endif
    return found;
}

// True if folder is root or lies below it. The added slash keeps "/mnt/a" from holding "/mnt/ab";
// a root that already ends in one, such as "/", is taken as it is. Both paths need forward
// slashes.
bool holds(const QString& root, const QString& folder)
{
    return folder == root || folder.startsWith(root.endsWith('/') ? root : root + '/');
}

std::filesystem::path fileSystemPath(const QString& path)
{
#ifdef Q_OS_WIN
    return path.toStdWString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

}  // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    for (const Volume& volume : volumes()) {
        const QString root = QDir::toNativeSeparators(volume.root);
        addItem(volume.name.isEmpty() ? root : root + " [" + volume.name + "]", volume.root);
    }
    // The box raises activated for the user's choice but not for setCurrentIndex, so showDriveOf
    // can move the selection without starting a change of folder. Choosing the drive already shown
    // raises it too.
    connect(this, &QComboBox::activated, this, [this] { emit driveChanged(drive()); });
}

QString DriveList::drive() const
{
    return currentData().toString();
}

// The longest root that holds the folder wins: with "/" and "/home" in the list, "/home/planes"
// gives "/home". If none holds it, best stays -1 and the box shows no entry.
void DriveList::showDriveOf(const QString& folder)
{
    int best = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        if (holds(root, folder) && (best < 0 || root.size() > itemData(best).toString().size()))
            best = i;
    }
    setCurrentIndex(best);
}

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    // Keeps the user from folding entries; expandAll in showFolder still works.
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(8);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &FolderList::openItem);
}

bool FolderList::openFolder(const QString& path)
{
    std::error_code error;
    // Opening the iterator is the test: it fails for a folder that is missing or may not be read,
    // before the tree is touched. QDir::entryList would just give an empty list there.
    std::filesystem::directory_iterator probe(fileSystemPath(path), error);
    if (error) {
        MessageBox::warn(this, QString("Cannot open %1: %2").arg(QDir::toNativeSeparators(path),
                                                                   QString::fromStdString(error.message())));
        return false;
    }
    const QString previous = current;
    showFolder(path);
    // Opening the folder already shown rebuilds the tree, which picks up new subfolders, but
    // raises no signal.
    if (current != previous)
        emit folderChanged(current);
    return true;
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
    // The item is null when no entry is current. Its path is copied out before openFolder clears
    // the tree and deletes the item.
    if (item)
        openFolder(item->data(0, Qt::UserRole).toString());
}

void FolderList::showFolder(const QString& path)
{
    current = QDir::cleanPath(QDir(path).absolutePath());
    QStringList chain;
    // Walks up to the root and puts each parent in front: "/a/b" gives "/", "/a", "/a/b".
    for (QDir dir(current);; ) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }

    clear();
    QTreeWidgetItem* item = nullptr;
    auto addItem = [this](QTreeWidgetItem* parent, const QString& text, const QString& folder, QStyle::StandardPixmap icon) {
        auto* added = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(this, {text});
        added->setData(0, Qt::UserRole, folder);
        added->setIcon(0, style()->standardIcon(icon));
        return added;
    };
    // Each folder becomes the child of the one before it, so item ends as the current folder, the
    // parent of the subfolders below. A root shows its whole path, since its file name is empty.
    for (const QString& folder : chain) {
        const QString text = QDir(folder).isRoot() ? QDir::toNativeSeparators(folder) : QFileInfo(folder).fileName();
        item = addItem(item, text, folder, QStyle::SP_DirOpenIcon);
    }
    const QDir dir(current);
    for (const QString& subfolder : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        addItem(item, subfolder, dir.filePath(subfolder), QStyle::SP_DirClosedIcon);
    expandAll();
    setCurrentItem(item);
    scrollToItem(item);
}

QStringList listedFiles(const QString& folder)
{
    // Hidden and system files stay out because the filter names neither QDir::Hidden nor
    // QDir::System.
    return QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

FileList::FileList(QWidget* parent) : QListView(parent)
{
    setModel(&files);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QString FileList::folderText() const
{
    return QDir::toNativeSeparators(folder);
}

QString FileList::fileNameText() const
{
    // With nothing selected, value(0) is an invalid index, whose data gives an empty text.
    return selectionModel()->selectedIndexes().value(0).data().toString();
}

void FileList::setFolder(const QString& newFolder)
{
    folder = QDir::cleanPath(newFolder);
    refresh();
}

void FileList::refresh()
{
    // Setting the strings resets the model, which drops the selection: fileNameText is empty until
    // the next choice.
    files.setStringList(listedFiles(folder));
}

void FileList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListView::selectionChanged(selected, deselected);
    // A mere loss of the selection leaves selected empty and raises nothing.
    if (!selected.isEmpty())
        emit fileClicked();
}

void FileList::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint());
    // Must be read before the base class handles the press and selects the entry. Read afterwards,
    // a fresh choice would look like a repeated one and raise fileClicked twice, here on release
    // and from selectionChanged.
    pressedOnSelected = pressed.isValid() && selectionModel()->isSelected(pressed);
    QListView::mousePressEvent(event);
}

void FileList::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    // A click that did not change the selection decodes the entry once more.
    const QModelIndex released = indexAt(event->position().toPoint());
    // The exchange clears the flag on each release, so it never carries over to a later click. A
    // release outside the entries gives an invalid index, which counts as not selected.
    if (std::exchange(pressedOnSelected, false) && selectionModel()->isSelected(released))
        emit fileClicked();
}

#include "folder_watch.h"

#include "file_system.h"

namespace {

constexpr std::chrono::milliseconds settleTime{300};

}  // namespace

FolderWatch::FolderWatch(QObject* parent) : QObject(parent)
{
    delay.setSingleShot(true);
    delay.setInterval(settleTime);
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!delay.isActive())
            delay.start();
    });
    connect(&delay, &QTimer::timeout, this, &FolderWatch::changed);
}

void FolderWatch::watch(const std::string& folder)
{
    // The system drops the watch of a folder that goes; it is set anew here.
    if (folder == watched && !watcher.directories().isEmpty())
        return;
    removeWatch();
    watched = folder;
    addWatch();
}

void FolderWatch::withoutTelling(const std::function<void()>& change)
{
    removeWatch();
    change();
    addWatch();
}

void FolderWatch::addWatch()
{
    // A folder that has gone has nothing to watch.
    auto kind = platform::EntryKind::other;
    if (platform::entryKind(watched, kind) || kind != platform::EntryKind::folder)
        return;
    // The watcher takes paths as text, which Qt hands to the system as UTF-8
    // (UTF-16 on Windows, not the ANSI code page of QFile::decodeName there): a
    // folder whose bytes do not survive the round trip is watched by another
    // name for it.
    const QString text = QString::fromStdString(watched);
    if (text.toStdString() == watched)
        watcher.addPath(text);
    else
        (void)platform::withTextName(watched, [this](const std::string& name) { watcher.addPath(QString::fromStdString(name)); });
}

void FolderWatch::removeWatch()
{
    if (!watcher.directories().isEmpty())
        watcher.removePaths(watcher.directories());
}

void FolderWatch::setReadTime(std::chrono::milliseconds taken)
{
    delay.setInterval(settleTime + taken);
}

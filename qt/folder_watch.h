#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>

// Tells when entries are added to, removed from or renamed in one folder by
// anyone. A burst of changes is told once: changed comes a short while after
// the first change, and that while grows by the time the last re-read took, so
// that a large folder that keeps changing still leaves the window time to answer.
class FolderWatch : public QObject {
    Q_OBJECT

public:
    explicit FolderWatch(QObject* parent = nullptr);

    // Watches folder from now on instead of the folder watched so far.
    void watch(const std::string& folder);
    // Makes the window's own change, which a re-read right after shows,
    // without telling it. Changes by others from then on are told.
    void withoutTelling(const std::function<void()>& change);
    void setReadTime(std::chrono::milliseconds taken);

signals:
    void changed();

private:
    void addWatch();
    void removeWatch();

    QFileSystemWatcher watcher;
    QTimer delay;
    std::string watched;
};

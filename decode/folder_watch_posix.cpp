/*
 * Reports a folder's changes through a non-blocking inotify descriptor, which handle owns and
 * waitHandle() lends out for polling. watch() drops the earlier descriptor first and sets handle
 * only once the new watch is in place, so after a failure nothing is watched. takeChanges() reads
 * until nothing more comes and gives each event one kind through kindOf(). folderStamp() needs no
 * watch: it asks the held folder for its times.
 */
#include "folder_watch.h"

#include "file_system.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

namespace {

constexpr std::uint32_t entryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB;
constexpr std::uint32_t selfEvents = IN_MOVE_SELF | IN_DELETE_SELF | IN_UNMOUNT;

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// Why no watch could be had: the limits on watches and on watchers are the
// system's, not a full disk or too many open files.
std::error_code watchError()
{
    if (errno == ENOSPC || errno == EMFILE)
        return make_error_code(FileSystemError::noWatchLeft);
    return lastError();
}

// The first test that matches wins, so lost events and the folder's own end go before entry
// changes; IN_ATTRIB falls through to changed.
FolderChange::Kind kindOf(std::uint32_t mask)
{
    if (mask & IN_Q_OVERFLOW)
        return FolderChange::Kind::overflow;
    if (mask & (selfEvents | IN_IGNORED))
        return FolderChange::Kind::folderMoved;
    if (mask & (IN_CREATE | IN_MOVED_TO))
        return FolderChange::Kind::added;
    if (mask & (IN_DELETE | IN_MOVED_FROM))
        return FolderChange::Kind::removed;
    return FolderChange::Kind::changed;
}

}  // namespace

void FolderWatch::close()
{
    if (handle >= 0)
        ::close(static_cast<int>(std::exchange(handle, -1)));
}

std::error_code FolderWatch::watch(const HeldFolder& folder)
{
    close();
    const int descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor < 0)
        return watchError();
    // By the held descriptor's own name, so that the watch is on the folder
    // that was opened, whatever its path leads to now.
    const std::string name = "/proc/self/fd/" + std::to_string(folder.nativeHandle());
    if (inotify_add_watch(descriptor, name.c_str(), entryEvents | selfEvents | IN_ONLYDIR | IN_EXCL_UNLINK) < 0) {
        // Taken before ::close(), which may overwrite errno.
        const std::error_code error = watchError();
        ::close(descriptor);
        return error;
    }
    handle = descriptor;
    return {};
}

std::intptr_t FolderWatch::waitHandle() const
{
    return handle;
}

std::vector<FolderChange> FolderWatch::takeChanges()
{
    std::vector<FolderChange> changes;
    if (handle < 0)
        return changes;
    alignas(inotify_event) std::array<char, 64 * 1024> buffer;
    for (;;) {
        const ssize_t got = read(static_cast<int>(handle), buffer.data(), buffer.size());
        // With IN_NONBLOCK an emptied queue makes read fail with EAGAIN instead of waiting; any
        // other failure ends the loop the same way.
        if (got <= 0)
            return changes;
        for (ssize_t at = 0; at < got;) {
            inotify_event event;
            std::memcpy(&event, buffer.data() + at, sizeof event);
            const char* name = buffer.data() + at + sizeof event;
            // event.len counts the zero bytes that end and pad the name: a.pln padded to 16 makes
            // a step of 16 + 16 = 32, while the string stops at the first zero.
            at += static_cast<ssize_t>(sizeof event + event.len);
            changes.push_back({kindOf(event.mask), event.len ? std::string(name) : std::string()});
        }
    }
}

std::error_code folderStamp(const HeldFolder& folder, FolderStamp& stamp)
{
    struct stat status {};
    if (fstat(static_cast<int>(folder.nativeHandle()), &status) != 0)
        return lastError();
    const auto nanoseconds = [](const timespec& time) {
        return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    stamp = {nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
    return {};
}

}  // namespace platform

#include "folder_watch.h"

#include "file_system.h"
#include "wtf8.h"

#include <windows.h>

#include <cstring>
#include <memory>
#include <utility>

namespace platform {

namespace {

constexpr DWORD watchedChanges =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_ATTRIBUTES;

std::error_code lastError()
{
    return {static_cast<int>(GetLastError()), std::system_category()};
}

FolderChange::Kind kindOf(DWORD action)
{
    switch (action) {
    case FILE_ACTION_ADDED:
    case FILE_ACTION_RENAMED_NEW_NAME: return FolderChange::Kind::added;
    case FILE_ACTION_REMOVED:
    case FILE_ACTION_RENAMED_OLD_NAME: return FolderChange::Kind::removed;
    default: return FolderChange::Kind::changed;
    }
}

}  // namespace

// A second handle on the held folder, opened for overlapped reads of its
// changes, with one read always waiting: the system fills the buffer and
// signals the event when something changed.
struct WatchState {
    HANDLE folder = INVALID_HANDLE_VALUE;
    OVERLAPPED read{};
    bool reading = false;
    alignas(DWORD) char buffer[64 * 1024];

    ~WatchState()
    {
        if (reading && CancelIoEx(folder, &read)) {
            DWORD ignored = 0;
            GetOverlappedResult(folder, &read, &ignored, TRUE);
        }
        if (folder != INVALID_HANDLE_VALUE)
            CloseHandle(folder);
        if (read.hEvent)
            CloseHandle(read.hEvent);
    }

    // Adds what the finished read tells to changes; false while it waits.
    bool takeRead(std::vector<FolderChange>& changes)
    {
        DWORD size = 0;
        if (!GetOverlappedResult(folder, &read, &size, FALSE)) {
            const DWORD error = GetLastError();
            if (error == ERROR_IO_INCOMPLETE)
                return false;
            // Any failure but too many changes for the system's own buffer: the
            // folder can be watched no longer, as when it was removed; whether
            // it is still at its path is for a look at the path.
            if (error != ERROR_NOTIFY_ENUM_DIR) {
                reading = false;
                ResetEvent(read.hEvent);
                changes.push_back({FolderChange::Kind::folderMoved, {}});
                return false;
            }
            size = 0;
        }
        // A read of no bytes: more changes than the buffers hold, all of them lost.
        if (size == 0)
            changes.push_back({FolderChange::Kind::overflow, {}});
        for (DWORD at = 0; size != 0 && at + sizeof(FILE_NOTIFY_INFORMATION) <= size;) {
            FILE_NOTIFY_INFORMATION record;
            std::memcpy(&record, buffer + at, sizeof record);
            std::u16string name(record.FileNameLength / sizeof(char16_t), u'\0');
            std::memcpy(name.data(), buffer + at + offsetof(FILE_NOTIFY_INFORMATION, FileName), record.FileNameLength);
            changes.push_back({kindOf(record.Action), wtf8FromUtf16(name)});
            if (record.NextEntryOffset == 0)
                break;
            at += record.NextEntryOffset;
        }
        return true;
    }

    std::error_code startReading()
    {
        ResetEvent(read.hEvent);
        reading = ReadDirectoryChangesW(folder, buffer, sizeof buffer, FALSE, watchedChanges, nullptr, &read, nullptr);
        return reading ? std::error_code() : lastError();
    }
};

namespace {

WatchState* stateOf(std::intptr_t handle)
{
    return reinterpret_cast<WatchState*>(handle);
}

}  // namespace

void FolderWatch::close()
{
    if (handle != -1)
        delete stateOf(std::exchange(handle, -1));
}

std::error_code FolderWatch::watch(const HeldFolder& folder)
{
    close();
    auto state = std::make_unique<WatchState>();
    // The held folder itself, whatever its path leads to now.
    state->folder = ReOpenFile(reinterpret_cast<HANDLE>(folder.nativeHandle()), FILE_LIST_DIRECTORY,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED);
    if (state->folder == INVALID_HANDLE_VALUE)
        return lastError();
    state->read.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!state->read.hEvent)
        return lastError();
    if (std::error_code error = state->startReading())
        return error;
    handle = reinterpret_cast<std::intptr_t>(state.release());
    return {};
}

std::intptr_t FolderWatch::waitHandle() const
{
    return handle == -1 ? -1 : reinterpret_cast<std::intptr_t>(stateOf(handle)->read.hEvent);
}

std::vector<FolderChange> FolderWatch::takeChanges()
{
    std::vector<FolderChange> changes;
    WatchState* state = handle == -1 ? nullptr : stateOf(handle);
    // Each finished read is taken, and the next one started, until one is still waiting.
    while (state && state->reading && state->takeRead(changes)) {
        if (state->startReading()) {
            changes.push_back({FolderChange::Kind::folderMoved, {}});
            break;
        }
    }
    return changes;
}

std::error_code folderStamp(const HeldFolder& folder, FolderStamp& stamp)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(folder.nativeHandle()), &information))
        return lastError();
    const auto ticks = [](const FILETIME& time) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime);
    };
    stamp = {ticks(information.ftLastWriteTime), ticks(information.ftLastWriteTime)};
    return {};
}

}  // namespace platform

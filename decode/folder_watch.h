#pragma once

// The platform seam's watch on a folder: what changes in it, by anyone.

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

class HeldFolder;

struct FolderChange {
    enum class Kind : std::uint8_t {
        added,        // an entry was made, or renamed into the folder
        removed,      // an entry was removed, or renamed out of the folder
        changed,      // an entry's attributes changed
        folderMoved,  // the folder itself was moved or removed: its path may lead elsewhere
        overflow,     // changes were lost: only a new listing tells what the folder holds
    };
    Kind kind;
    std::string name;  // the entry, for added, removed and changed
};

// Tells what changes in one held folder. A window's event loop waits on
// waitHandle() and takes the changes when it is ready.
class FolderWatch {
public:
    FolderWatch() = default;
    FolderWatch(FolderWatch&& other) noexcept;
    FolderWatch& operator=(FolderWatch&& other) noexcept;
    ~FolderWatch();

    // Watches folder, once. Fails where the system has no watch to give, as
    // when its limits are used up.
    std::error_code watch(const HeldFolder& folder);

    // Readable (a descriptor) or signalled (a Windows event) while changes
    // wait to be taken; -1 while nothing is watched.
    std::intptr_t waitHandle() const;

    // The changes that wait, in the order they happened; never waits itself.
    std::vector<FolderChange> takeChanges();

private:
    void close();

    // On POSIX the inotify descriptor; on Windows the watch's own state (a
    // handle on the folder, its event and its buffer).
    std::intptr_t handle = -1;
};

// What changes whenever an entry is added to, removed from or renamed in
// folder (its modification and change times): a cheap look for a poll where
// no watch can be had.
struct FolderStamp {
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    bool operator==(const FolderStamp&) const = default;
};
std::error_code folderStamp(const HeldFolder& folder, FolderStamp& stamp);

}  // namespace platform

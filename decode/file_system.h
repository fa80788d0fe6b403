#pragma once

// The project's one meeting point with the operating system: opening a file
// for reading, listing a folder, removing a file, and the folders a program
// starts in. Paths and names are bytes exactly as the system gives them (on
// Windows the UTF-16 names held as WTF-8), never decoded on the way to the
// system and back, so that the entry a user sees is the entry that is touched.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

#ifdef _WIN32
inline constexpr char separator = '\\';
#else
inline constexpr char separator = '/';
#endif

// True when name names one entry of a folder: not empty, not "." or "..",
// with no separator (on Windows "/" is one too) and no NUL.
bool isOneStep(std::string_view name);

// The folder, the separator and the name, as they stand: a folder that already
// ends in a separator (a root) gives two in a row.
std::string joinPath(std::string_view folder, std::string_view name);

class HeldFolder;

// A file open for reading only, closed when it goes.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    // Opens path without waiting on it (a FIFO swapped in is not waited for)
    // and refuses, unread, anything that the open descriptor shows is not a
    // regular file. There is no check by path before the open.
    std::error_code open(const std::string& path);
    // Opens the entry name of folder the same way.
    std::error_code open(const HeldFolder& folder, std::string_view name);

    // Reads up to buffer.size() bytes at the current position; count is 0 at
    // the end of the file.
    std::error_code read(std::span<std::uint8_t> buffer, std::size_t& count);

private:
    std::intptr_t handle = -1;
};

// What a folder entry is; for a link, what it leads to.
enum class EntryKind : std::uint8_t {
    file,    // a regular file
    folder,
    other,   // a FIFO, socket or device, or a link that leads nowhere
};

struct FolderEntry {
    std::string_view name;  // valid only during the visit
    EntryKind kind;
    bool link;
    bool hidden;  // a dot file; on Windows also the hidden and system attributes
};

// Who a folder is, whatever path leads to it: its volume and its entry there
// (on POSIX the device and inode, on Windows the volume's serial number and
// the file ID).
struct FolderIdentity {
    std::uint64_t volume = 0;
    std::uint64_t entry = 0;
    bool operator==(const FolderIdentity&) const = default;
};

// A folder held open from the moment it is opened: its entries are listed,
// read and removed in that folder, whatever becomes of the path that named it.
// A folder renamed, or replaced by a link or by another folder, is never taken
// for it. Entry names given to it are one step: never empty, ".", ".." or
// holding a separator.
class HeldFolder {
public:
    HeldFolder() = default;
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    ~HeldFolder();

    // Opens the folder that path leads to now, following links on the way.
    std::error_code open(const std::string& path);
    // Opens the subfolder name of parent itself: a link in its place is refused.
    std::error_code openSubfolder(const HeldFolder& parent, std::string_view name);
    // Opens the folder that holds child now (a root holds itself). Where child
    // was moved, that is another folder than before: compare its identity.
    std::error_code openParent(const HeldFolder& child);

    bool isOpen() const;
    FolderIdentity identity() const { return id; }
    // True when path leads to this folder now.
    bool isAt(const std::string& path) const;

    // The system's handle: a descriptor on POSIX, a HANDLE on Windows.
    std::intptr_t nativeHandle() const { return handle; }

private:
    void close();

    std::intptr_t handle = -1;
    FolderIdentity id;
};

// Calls visit for every entry of folder but "." and "..", in the system's
// order. The type comes with the listing where the system gives it; an entry
// is looked at on its own only where it does not, or where it is a link.
std::error_code listFolder(const HeldFolder& folder, const std::function<void(const FolderEntry&)>& visit);
// The same for the folder that path leads to now.
std::error_code listFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& visit);
// The entry name of folder as listFolder lists it now, for a look at one
// entry without a listing; entry.name is name. Fails (no such file) where
// the folder holds no such entry.
std::error_code lookAtEntry(const HeldFolder& folder, std::string_view name, FolderEntry& entry);

// What path is, following links.
std::error_code entryKind(const std::string& path, EntryKind& kind);

// Removes the file or link at path: never what a link leads to, never a
// folder, never anything but a file or a link.
std::error_code removeFile(const std::string& path);
// The same for the entry name of folder.
std::error_code removeFile(const HeldFolder& folder, std::string_view name);

// The process's current folder.
std::error_code currentFolder(std::string& folder);

// The user's home folder, or empty where there is none.
std::string homeFolder();

// How many processors this process may run on (its affinity, so that a
// process pinned to one runs on one); at least 1.
unsigned usableProcessors();

// The program's arguments after its own name, as bytes. On Windows they come
// from the wide command line, as WTF-8: argv there is in the ANSI code page,
// which cannot hold every name.
std::vector<std::string> programArguments(int argc, char** argv);

// Standard output and error written byte for byte: on Windows, "\n" would
// otherwise go out as "\r\n".
void useBinaryStandardStreams();

// The root of the file tree: "/"; on Windows the root of the system's drive.
std::string rootFolder();

// path made absolute against the current folder and cleaned as the system
// writes folders: no "." or ".." steps (".." of a root is the root), no doubled
// separators, no separator at the end but a root's. On POSIX a ".." after a
// link steps back from where the link leads, as the system opens the path;
// every other step keeps its name. An empty path names nothing; a relative one
// fails where the process has no current folder.
std::error_code absolutePath(std::string_view path, std::string& absolute);

// The folder that holds path, an absolute and clean path; a root is its own.
std::string_view parentFolder(std::string_view path);

// The last step of path, an absolute and clean path; empty for a root.
std::string_view lastName(std::string_view path);

// A volume that can hold the user's files.
struct Volume {
    std::string root;  // where it is mounted; on Windows the drive, "C:\\"
    std::string name;  // its label, or empty
};

// The volumes, by root, with the root folder always first: the drives on
// Windows; elsewhere the mounted file systems, leaving out those of the kernel
// and of memory.
std::vector<Volume> mountedVolumes();

// The folder that a volume opens in: on Windows the drive's current folder
// (the process keeps one for each drive), elsewhere its root.
std::string volumeFolder(const std::string& root);

enum class FileSystemError { notRegularFile = 1, isFolder, noWatchLeft, movedAway };
std::error_code make_error_code(FileSystemError error);

}  // namespace platform

template <>
struct std::is_error_code_enum<platform::FileSystemError> : std::true_type {};

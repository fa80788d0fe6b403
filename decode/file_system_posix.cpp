/*
 * Carries out the platform layer with POSIX calls: reading files, holding and listing folders,
 * removing entries, making paths absolute and finding volumes. A HeldFolder owns a descriptor, and
 * work on its entries starts from that descriptor through openat, fstatat or unlinkat, so renaming
 * the path that led to it does not redirect the work. Entry names given by a caller pass isOneStep
 * first. System failures come back as error codes made from errno, which has to be read before
 * another call can change it.
 */
#include "file_system.h"

#include "clean_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <mntent.h>
#include <pwd.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>

namespace platform {

namespace {

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

EntryKind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return EntryKind::file;
    return S_ISDIR(mode) ? EntryKind::folder : EntryKind::other;
}

// The kind of an entry whose listing gave no type, or a link's target.
void lookAt(int folder, const char* name, unsigned char type, FolderEntry& entry)
{
    struct stat status {};
    // DT_LNK goes straight to the last line. An unknown type first needs a look at the entry
    // itself, since following at once would hide that it is a link.
    if (type == DT_UNKNOWN) {
        if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            entry.kind = EntryKind::other;
            return;
        }
        entry.link = S_ISLNK(status.st_mode);
        if (!entry.link) {
            entry.kind = kindOf(status.st_mode);
            return;
        }
    }
    entry.kind = fstatat(folder, name, &status, 0) == 0 ? kindOf(status.st_mode) : EntryKind::other;
}

// Refuses, unread, what the open descriptor shows is not a regular file.
std::error_code checkRegular(int descriptor)
{
    struct stat status {};
    // Asks the descriptor, not the path, so the thing checked is the thing that will be read,
    // whatever the path names by now.
    if (fstat(descriptor, &status) != 0)
        return lastError();
    return S_ISREG(status.st_mode) ? std::error_code() : make_error_code(FileSystemError::notRegularFile);
}

FolderIdentity identityOf(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

int descriptorOf(const HeldFolder& folder)
{
    return static_cast<int>(folder.nativeHandle());
}

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};

}  // namespace

ReadOnlyFile::~ReadOnlyFile()
{
    if (handle >= 0)
        close(static_cast<int>(handle));
}

std::error_code ReadOnlyFile::open(const std::string& path)
{
    // O_NOCTTY keeps a terminal opened by mistake from becoming the process's controlling one;
    // O_CLOEXEC keeps the descriptor from programs started later.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return lastError();
    // Stored before the check, so that the destructor closes the descriptor also when the file is
    // refused.
    handle = descriptor;
    return checkRegular(descriptor);
}

std::error_code ReadOnlyFile::open(const HeldFolder& folder, std::string_view name)
{
    // openat would leave the folder for an absolute name or "..", so such names are refused first.
    if (!isOneStep(name))
        return std::make_error_code(std::errc::invalid_argument);
    const int descriptor = openat(static_cast<int>(folder.nativeHandle()), std::string(name).c_str(),
                                  O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return lastError();
    handle = descriptor;
    return checkRegular(descriptor);
}

std::error_code ReadOnlyFile::read(std::span<std::uint8_t> buffer, std::size_t& count)
{
    ssize_t got = 0;
    do
        got = ::read(static_cast<int>(handle), buffer.data(), buffer.size());
    while (got < 0 && errno == EINTR);
    if (got < 0)
        return lastError();
    // A count below the buffer's size need not mean the end, so a caller reads on until it is 0.
    count = static_cast<std::size_t>(got);
    return {};
}

void HeldFolder::close()
{
    // The handle becomes -1 as it is closed, so a second call does nothing.
    if (handle >= 0)
        ::close(static_cast<int>(std::exchange(handle, -1)));
}

bool HeldFolder::isOpen() const
{
    return handle >= 0;
}

namespace {

// Holds the folder that descriptor, just opened, names.
std::error_code holdOpened(int descriptor, std::intptr_t& handle, FolderIdentity& id)
{
    if (descriptor < 0)
        return lastError();
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        const std::error_code error = lastError();
        close(descriptor);
        return error;
    }
    handle = descriptor;
    id = identityOf(status);
    return {};
}

}  // namespace

std::error_code HeldFolder::open(const std::string& path)
{
    // What was held is let go before the new open, so a failure leaves the object closed, not on
    // its old folder.
    close();
    return holdOpened(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC), handle, id);
}

std::error_code HeldFolder::openSubfolder(const HeldFolder& parent, std::string_view name)
{
    // parent must be another object than this one, as its descriptor is needed after the close
    // here.
    close();
    if (!isOneStep(name))
        return std::make_error_code(std::errc::invalid_argument);
    // O_NOFOLLOW: a link put in the subfolder's place is refused, not followed.
    return holdOpened(openat(descriptorOf(parent), std::string(name).c_str(),
                             O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC),
                      handle, id);
}

std::error_code HeldFolder::openParent(const HeldFolder& child)
{
    close();
    // The system finds ".." from the open folder itself, so this holds after a rename, when a
    // parent cut from the old path would be wrong.
    return holdOpened(openat(descriptorOf(child), "..", O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC), handle, id);
}

bool HeldFolder::isAt(const std::string& path) const
{
    struct stat status {};
    // stat follows links, as open does, so a path that reaches the folder through a link matches
    // too. While the folder is held, its inode is not given to a new one, so an equal identity
    // means the same folder.
    return isOpen() && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && identityOf(status) == id;
}

std::error_code listFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& visit)
{
    HeldFolder held;
    if (const std::error_code error = held.open(folder))
        return error;
    return listFolder(held, visit);
}

std::error_code listFolder(const HeldFolder& folder, const std::function<void(const FolderEntry&)>& visit)
{
    // A descriptor of its own for the listing, which the listing closes: the
    // held one stays as it is.
    const int descriptor = openat(descriptorOf(folder), ".", O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return lastError();
    // From here the listing owns the descriptor. If fdopendir fails it has taken nothing over,
    // hence the close by hand below.
    const std::unique_ptr<DIR, FolderCloser> listing(fdopendir(descriptor));
    if (!listing) {
        const std::error_code error = lastError();
        close(descriptor);
        return error;
    }
    for (;;) {
        // readdir returns null both at the end and on an error, and errno tells them apart. It is
        // cleared each time round, since lookAt or visit may have set it.
        errno = 0;
        const dirent* found = readdir(listing.get());
        if (!found)
            return errno ? lastError() : std::error_code();
        const std::string_view name(found->d_name);
        if (name == "." || name == "..")
            continue;
        FolderEntry entry{name, EntryKind::other, found->d_type == DT_LNK, name.front() == '.'};
        if (found->d_type == DT_UNKNOWN || found->d_type == DT_LNK)
            lookAt(descriptor, found->d_name, found->d_type, entry);
        else if (found->d_type == DT_REG)
            entry.kind = EntryKind::file;
        else if (found->d_type == DT_DIR)
            entry.kind = EntryKind::folder;
        visit(entry);
    }
}

std::error_code lookAtEntry(const HeldFolder& folder, std::string_view name, FolderEntry& entry)
{
    if (!isOneStep(name))
        return std::make_error_code(std::errc::invalid_argument);
    const std::string entryName(name);
    struct stat status {};
    if (fstatat(descriptorOf(folder), entryName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return lastError();
    // entry keeps the caller's name, not entryName, which ends with this function. For a link,
    // kindOf gives other here, which lookAt then replaces with the target's kind.
    entry = {name, kindOf(status.st_mode), S_ISLNK(status.st_mode), name.front() == '.'};
    if (entry.link)
        lookAt(descriptorOf(folder), entryName.c_str(), DT_LNK, entry);
    return {};
}

std::error_code entryKind(const std::string& path, EntryKind& kind)
{
    struct stat status {};
    // A link that leads nowhere is an error here, whereas a listing shows it as other.
    if (stat(path.c_str(), &status) != 0)
        return lastError();
    kind = kindOf(status.st_mode);
    return {};
}

namespace {

// Removes the entry name of the folder that descriptor names (AT_FDCWD: the
// current folder): only a file or a link, never what a link leads to.
std::error_code removeEntry(int folder, const char* name)
{
    struct stat status {};
    // Looks at the entry itself, so a link to a folder counts as a link and can be removed.
    if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return lastError();
    if (S_ISDIR(status.st_mode))
        return make_error_code(FileSystemError::isFolder);
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        return make_error_code(FileSystemError::notRegularFile);
    // unlinkat without AT_REMOVEDIR removes a link itself and refuses a folder
    // that took the entry's place since the look.
    return unlinkat(folder, name, 0) == 0 ? std::error_code() : lastError();
}

}  // namespace

std::error_code removeFile(const std::string& path)
{
    return removeEntry(AT_FDCWD, path.c_str());
}

std::error_code removeFile(const HeldFolder& folder, std::string_view name)
{
    if (!isOneStep(name))
        return std::make_error_code(std::errc::invalid_argument);
    return removeEntry(descriptorOf(folder), std::string(name).c_str());
}

std::error_code currentFolder(std::string& folder)
{
    // With a null buffer and size 0, getcwd allocates the text to fit, so it has to go back
    // through free.
    std::unique_ptr<char, decltype(&std::free)> path(getcwd(nullptr, 0), &std::free);
    if (!path)
        return lastError();
    folder = path.get();
    return {};
}

std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

unsigned usableProcessors()
{
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
#endif
    // hardware_concurrency may give 0 where it cannot tell.
    return std::max(1u, std::thread::hardware_concurrency());
}

std::vector<std::string> programArguments(int argc, char** argv)
{
    return argc > 0 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void useBinaryStandardStreams() {}

std::string rootFolder()
{
    return "/";
}

namespace {

std::optional<std::string> linkTarget(const std::string& path)
{
    std::array<char, PATH_MAX> target{};
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0)
        return std::nullopt;
    // readlink writes no closing NUL, so the length it returns bounds the text.
    return std::string(target.data(), static_cast<std::size_t>(length));
}

}  // namespace

std::error_code absolutePath(std::string_view path, std::string& absolute)
{
    if (path.empty())
        return std::make_error_code(std::errc::no_such_file_or_directory);
    std::string joined;
    if (path.front() != separator) {
        if (const std::error_code error = currentFolder(joined))
            return error;
        joined += separator;
    }
    joined += path;
    return withCleanSteps(rootFolder(), joined, linkTarget, absolute);
}

std::string_view parentFolder(std::string_view path)
{
    const std::size_t last = path.rfind(separator);
    // "/a/b" gives "/a"; for "/a" and "/" the last separator is at 0, and the root's own character
    // is kept.
    return last == 0 || last == std::string_view::npos ? path.substr(0, 1) : path.substr(0, last);
}

std::string_view lastName(std::string_view path)
{
    // For "/a/b" this starts at 3 and gives "b"; for "/" it starts at the end and is empty.
    return path.substr(path.rfind(separator) + 1);
}

namespace {

// Kernel and memory file systems that hold no files of the user's.
constexpr std::array<std::string_view, 24> pseudoFileSystems{
    "autofs",   "binfmt_misc", "bpf",        "cgroup",    "cgroup2", "configfs", "debugfs", "devpts",
    "devtmpfs", "efivarfs",    "fusectl",    "hugetlbfs", "mqueue",  "nsfs",     "proc",    "pstore",
    "ramfs",    "rootfs",      "rpc_pipefs", "securityfs", "selinuxfs", "sysfs", "tmpfs",   "tracefs",
};

// Folders whose mounts belong to the system.
constexpr std::array<std::string_view, 5> systemMountFolders{"/dev", "/proc", "/sys", "/var/run", "/var/lock"};

bool holds(std::string_view folder, std::string_view path)
{
    // The character after the folder's name must be a separator: "/dev" holds "/dev/shm" but not
    // "/device".
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == separator);
}

bool holdsUserFiles(const mntent& mount)
{
    const std::string_view root = mount.mnt_dir;
    return std::ranges::find(pseudoFileSystems, std::string_view(mount.mnt_type)) == pseudoFileSystems.end() &&
           std::ranges::none_of(systemMountFolders, [root](std::string_view folder) { return holds(folder, root); });
}

std::string resolved(const std::string& path)
{
    std::array<char, PATH_MAX> buffer{};
    return realpath(path.c_str(), buffer.data()) ? std::string(buffer.data()) : std::string();
}

// udev writes \xHH in a label's link name for every byte that a name cannot hold.
std::string unescapedLabel(std::string_view name)
{
    std::string label;
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned byte = 0;
        const char* digits = name.data() + i + 2;
        // Both digits must be hexadecimal, or the text stays as it is. In "My\x20Disk" the escape
        // starts at i = 2, the digits 20 give a space, and i += 3 with the loop's own step moves
        // on to the "D" at 6.
        if (name.substr(i, 2) == "\\x" && i + 4 <= name.size() &&
            std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            label += static_cast<char>(byte);
            i += 3;
        } else {
            label += name[i];
        }
    }
    return label;
}

// The labels of the block devices, by the device that each names.
std::vector<std::pair<std::string, std::string>> deviceLabels()
{
    // The entries are links to device files; resolving them gives the path to match with a mount's
    // device. Where the folder cannot be listed the result is empty, and volumes go without
    // labels.
    std::vector<std::pair<std::string, std::string>> labels;
    const std::string folder = "/dev/disk/by-label";
    (void)listFolder(folder, [&](const FolderEntry& entry) {
        labels.emplace_back(resolved(joinPath(folder, entry.name)), unescapedLabel(entry.name));
    });
    return labels;
}

}  // namespace

std::vector<Volume> mountedVolumes()
{
    std::vector<Volume> volumes;
    const auto labels = deviceLabels();
    // If the table cannot be opened, the root added below is still returned.
    if (FILE* table = setmntent("/proc/self/mounts", "r")) {
        mntent mount{};
        std::array<char, 4096> text{};
        // The strings in mount point into text and last until the next call, so the volume takes
        // copies.
        while (getmntent_r(table, &mount, text.data(), static_cast<int>(text.size()))) {
            if (!holdsUserFiles(mount))
                continue;
            const std::string device = mount.mnt_fsname[0] == separator ? resolved(mount.mnt_fsname) : std::string();
            // device is empty for a source that is no path or cannot be resolved. Testing for that
            // keeps it from matching a label whose own link did not resolve and so is empty too.
            const auto label = std::ranges::find_if(labels, [&device](const auto& l) { return !device.empty() && l.first == device; });
            volumes.push_back({mount.mnt_dir, label == labels.end() ? std::string() : label->second});
        }
        endmntent(table);
    }
    // The root is offered also where it is no mount point of its own, as in a
    // chroot. "/" sorts first; the first of several mounts on one folder stays,
    // so that a mounted root keeps its label.
    volumes.push_back({rootFolder(), {}});
    std::ranges::stable_sort(volumes, {}, &Volume::root);
    // Iterators rather than ranges: clang 14 cannot take the ranges form with libstdc++ 12.
    const auto sameRoot = [](const Volume& a, const Volume& b) { return a.root == b.root; };
    // unique drops just neighbours, which is why the sort comes first.
    volumes.erase(std::unique(volumes.begin(), volumes.end(), sameRoot), volumes.end());
    return volumes;
}

std::string volumeFolder(const std::string& root)
{
    return root;
}

}  // namespace platform

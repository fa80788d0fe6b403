#include "file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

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
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return lastError();
    handle = descriptor;
    struct stat status {};
    if (fstat(descriptor, &status) != 0)
        return lastError();
    if (!S_ISREG(status.st_mode))
        return make_error_code(FileSystemError::notRegularFile);
    return {};
}

std::error_code ReadOnlyFile::read(std::span<std::uint8_t> buffer, std::size_t& count)
{
    ssize_t got = 0;
    do
        got = ::read(static_cast<int>(handle), buffer.data(), buffer.size());
    while (got < 0 && errno == EINTR);
    if (got < 0)
        return lastError();
    count = static_cast<std::size_t>(got);
    return {};
}

std::error_code listFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& visit)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return lastError();
    const std::unique_ptr<DIR, FolderCloser> listing(fdopendir(descriptor));
    if (!listing) {
        const std::error_code error = lastError();
        close(descriptor);
        return error;
    }
    for (;;) {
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

std::error_code entryKind(const std::string& path, EntryKind& kind)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return lastError();
    kind = kindOf(status.st_mode);
    return {};
}

std::error_code removeFile(const std::string& path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return lastError();
    if (S_ISDIR(status.st_mode))
        return make_error_code(FileSystemError::isFolder);
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        return make_error_code(FileSystemError::notRegularFile);
    // unlink removes a link itself and refuses a folder that took the entry's
    // place since the look.
    return unlink(path.c_str()) == 0 ? std::error_code() : lastError();
}

std::error_code currentFolder(std::string& folder)
{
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

std::vector<std::string> programArguments(int argc, char** argv)
{
    return argc > 0 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void useBinaryStandardStreams() {}

}  // namespace platform

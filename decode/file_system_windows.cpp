#include "file_system.h"

#include "clean_path.h"
#include "display_name.h"
#include "wtf8.h"

#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace platform {

namespace {

std::error_code systemError(DWORD code)
{
    return {static_cast<int>(code), std::system_category()};
}

std::error_code lastError()
{
    return systemError(GetLastError());
}

struct HandleCloser {
    using pointer = HANDLE;
    void operator()(HANDLE handle) const
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

struct SearchCloser {
    using pointer = HANDLE;
    void operator()(HANDLE search) const { FindClose(search); }
};

struct LocalFreer {
    void operator()(LPWSTR* block) const { LocalFree(block); }
};

// A path as the system takes it. A NUL would end the name early, so that
// another file is touched than the one named: it is refused like bytes that
// are no WTF-8.
std::error_code systemPath(std::string_view path, std::wstring& wide)
{
    std::u16string text;
    if (path.find('\0') != std::string_view::npos || !utf16FromWtf8(path, text))
        return systemError(ERROR_INVALID_NAME);
    wide.assign(text.begin(), text.end());
    return {};
}

std::string bytesOf(std::wstring_view wide)
{
    return wtf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

// Opens the entry at path without locking anyone out. Folders open too
// (FILE_FLAG_BACKUP_SEMANTICS), so that a handle always tells what the entry is.
HANDLE openEntry(const std::wstring& path, DWORD access, DWORD flags = 0)
{
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
}

bool isLink(DWORD attributes, DWORD reparseTag)
{
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(reparseTag);
}

std::error_code kindOfHandle(HANDLE handle, EntryKind& kind, DWORD* attributes = nullptr)
{
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        kind = EntryKind::other;
        return {};
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information))
        return lastError();
    kind = information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? EntryKind::folder : EntryKind::file;
    if (attributes)
        *attributes = information.dwFileAttributes;
    return {};
}

// What path leads to; other where it leads nowhere.
EntryKind targetKind(const std::wstring& path)
{
    const OwnedHandle entry(openEntry(path, FILE_READ_ATTRIBUTES));
    EntryKind kind = EntryKind::other;
    if (entry.get() == INVALID_HANDLE_VALUE || kindOfHandle(entry.get(), kind))
        return EntryKind::other;
    return kind;
}

// Why a folder could not be searched, in the words Windows has for the
// folder's own path: a missing folder is a file not found, a file given as a
// folder is not a folder (Wine would call either an invalid name or a path not found).
std::error_code searchError(const std::wstring& folder, DWORD error)
{
    const OwnedHandle entry(openEntry(folder, FILE_READ_ATTRIBUTES));
    if (entry.get() == INVALID_HANDLE_VALUE)
        return lastError();
    EntryKind kind{};
    if (!kindOfHandle(entry.get(), kind) && kind != EntryKind::folder)
        return systemError(ERROR_DIRECTORY);
    // Only a drive's root has no "." and "..": when it is empty nothing matches.
    return error == ERROR_FILE_NOT_FOUND ? std::error_code() : systemError(error);
}

// Calls one of the Windows functions that give the length of their text, or
// the size they need when the buffer is too small; false where they give none.
template <typename Fill>
bool fetchText(Fill fill, std::string& text)
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = fill(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0)
            return false;
        if (length < buffer.size()) {
            buffer.resize(length);
            text = bytesOf(buffer);
            return true;
        }
        buffer.resize(length);
    }
}

constexpr std::string_view serverStart = "\\\\", verbatimStart = "\\\\?\\", deviceStart = "\\\\.\\";

bool isDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char upperCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The position after count names from start, each ended by a separator or by
// the end of path (then one past it); 0 where a name is empty or missing.
std::size_t afterNames(std::string_view path, std::size_t start, int count)
{
    for (int i = 0; i < count; ++i) {
        if (start >= path.size())
            return 0;
        const std::size_t end = std::min(path.find(separator, start), path.size());
        if (end == start)
            return 0;
        start = end + 1;
    }
    return start;
}

// The length of the root that path starts with, its separator included:
// "C:\", "\\server\share\", or after "\\?\" or "\\.\" a drive, "UNC\server\share\"
// or a volume's name. A root that ends path without its separator counts it
// still (the length is then path.size() + 1). 0 where path starts with no root,
// as "C:x" (relative to the drive's own folder) and "\\server" do not.
std::size_t rootLength(std::string_view path)
{
    if (path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':')
        return path.size() >= 3 && path[2] == separator ? 3 : 0;
    for (const std::string_view prefix : {verbatimStart, deviceStart}) {
        if (path.starts_with(prefix)) {
            const std::string_view first = path.substr(prefix.size(), 4);
            const bool server = first.size() == 4 && first[3] == separator &&
                                std::ranges::equal(first.substr(0, 3), std::string_view("UNC"), {}, upperCase);
            return afterNames(path, prefix.size(), server ? 3 : 1);
        }
    }
    return path.starts_with(serverStart) ? afterNames(path, serverStart.size(), 2) : 0;
}

// The root of a path that has one, with its separator and an upper-case drive letter.
std::string rootOf(std::string_view path, std::size_t length)
{
    std::string root(path.substr(0, std::min(length, path.size())));
    if (length > path.size())
        root += separator;
    if (root.size() == 3 && root[1] == ':')
        root[0] = upperCase(root[0]);
    return root;
}

// The folder that "X:" stands for: the drive's own current folder, which
// Windows keeps for every drive.
std::error_code driveFolder(char drive, std::string& folder)
{
    const std::wstring name{static_cast<wchar_t>(drive), L':'};
    const auto fill = [&name](DWORD size, wchar_t* buffer) { return GetFullPathNameW(name.c_str(), size, buffer, nullptr); };
    return fetchText(fill, folder) ? std::error_code() : lastError();
}

// Turns the system's "no disk in the drive" boxes off for this thread while it lives.
class QuietDriveErrors {
public:
    QuietDriveErrors() { SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &before); }
    ~QuietDriveErrors() { SetThreadErrorMode(before, nullptr); }
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

private:
    DWORD before = 0;
};

// A drive's label, empty where it has none; nothing where the drive holds no
// medium. A network drive is not asked: one that has gone would keep the
// caller waiting for the network.
std::optional<std::string> driveLabel(const std::wstring& root)
{
    const UINT type = GetDriveTypeW(root.c_str());
    if (type == DRIVE_NO_ROOT_DIR)
        return std::nullopt;
    if (type == DRIVE_REMOTE)
        return std::string();
    std::array<wchar_t, MAX_PATH + 1> label{};
    if (GetVolumeInformationW(root.c_str(), label.data(), static_cast<DWORD>(label.size()), nullptr, nullptr, nullptr,
                              nullptr, 0))
        return bytesOf(label.data());
    return GetLastError() == ERROR_NOT_READY ? std::nullopt : std::optional<std::string>(std::string());
}

}  // namespace

ReadOnlyFile::~ReadOnlyFile()
{
    HandleCloser()(reinterpret_cast<HANDLE>(handle));
}

std::error_code ReadOnlyFile::open(const std::string& path)
{
    std::wstring wide;
    if (std::error_code error = systemPath(path, wide))
        return error;
    const HANDLE file = openEntry(wide, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE)
        return lastError();
    handle = reinterpret_cast<std::intptr_t>(file);
    EntryKind kind{};
    if (std::error_code error = kindOfHandle(file, kind))
        return error;
    if (kind != EntryKind::file)
        return make_error_code(FileSystemError::notRegularFile);
    return {};
}

std::error_code ReadOnlyFile::read(std::span<std::uint8_t> buffer, std::size_t& count)
{
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
    DWORD got = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(handle), buffer.data(), wanted, &got, nullptr))
        return lastError();
    count = got;
    return {};
}

std::error_code listFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& visit)
{
    // An empty folder would make the pattern stand for the drive's root.
    if (folder.empty())
        return systemError(ERROR_PATH_NOT_FOUND);
    std::wstring folderPath;
    if (std::error_code error = systemPath(folder, folderPath))
        return error;
    // The entries' paths, and the pattern, are joined as joinPath joins them.
    std::wstring entryPath = folderPath + static_cast<wchar_t>(separator);
    const std::size_t folderLength = entryPath.size();
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW((entryPath + L'*').c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return searchError(folderPath, GetLastError());
    const std::unique_ptr<void, SearchCloser> listing(search);
    do {
        const std::wstring_view systemName(found.cFileName);
        if (systemName == L"." || systemName == L"..")
            continue;
        const std::string name = bytesOf(systemName);
        const DWORD attributes = found.dwFileAttributes;
        FolderEntry entry{name, EntryKind::file, isLink(attributes, found.dwReserved0),
                          name.front() == '.' || (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))};
        if (entry.link) {
            entryPath.resize(folderLength);
            entry.kind = targetKind(entryPath.append(systemName));
        } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            entry.kind = EntryKind::folder;
        }
        visit(entry);
    } while (FindNextFileW(search, &found));
    return GetLastError() == ERROR_NO_MORE_FILES ? std::error_code() : lastError();
}

// Held folders on Windows: not yet; every operation says so.
HeldFolder::HeldFolder(HeldFolder&& other) noexcept : handle(std::exchange(other.handle, -1)), id(other.id) {}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept
{
    if (this != &other) {
        close();
        handle = std::exchange(other.handle, -1);
        id = other.id;
    }
    return *this;
}

HeldFolder::~HeldFolder()
{
    close();
}

void HeldFolder::close()
{
    if (handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(std::exchange(handle, -1)));
}

bool HeldFolder::isOpen() const
{
    return handle != -1;
}

std::error_code HeldFolder::open(const std::string&)
{
    return std::make_error_code(std::errc::not_supported);
}

std::error_code HeldFolder::openSubfolder(const HeldFolder&, std::string_view)
{
    return std::make_error_code(std::errc::not_supported);
}

bool HeldFolder::isAt(const std::string&) const
{
    return false;
}

std::error_code listFolder(const HeldFolder&, const std::function<void(const FolderEntry&)>&)
{
    return std::make_error_code(std::errc::not_supported);
}

std::error_code lookAtEntry(const HeldFolder&, std::string_view, FolderEntry&)
{
    return std::make_error_code(std::errc::not_supported);
}

std::error_code ReadOnlyFile::open(const HeldFolder&, std::string_view)
{
    return std::make_error_code(std::errc::not_supported);
}

std::error_code removeFile(const HeldFolder&, std::string_view)
{
    return std::make_error_code(std::errc::not_supported);
}

std::error_code entryKind(const std::string& path, EntryKind& kind)
{
    std::wstring wide;
    if (std::error_code error = systemPath(path, wide))
        return error;
    const OwnedHandle entry(openEntry(wide, FILE_READ_ATTRIBUTES));
    if (entry.get() == INVALID_HANDLE_VALUE)
        return lastError();
    return kindOfHandle(entry.get(), kind);
}

std::error_code removeFile(const std::string& path)
{
    std::wstring wide;
    if (std::error_code error = systemPath(path, wide))
        return error;
    // The entry itself, not what a link leads to; what is removed is what the
    // handle was checked to be, whatever takes the name meanwhile.
    const OwnedHandle entry(openEntry(wide, DELETE | FILE_READ_ATTRIBUTES, FILE_FLAG_OPEN_REPARSE_POINT));
    if (entry.get() == INVALID_HANDLE_VALUE)
        return lastError();
    EntryKind kind{};
    DWORD attributes = 0;
    if (std::error_code error = kindOfHandle(entry.get(), kind, &attributes))
        return error;
    if (kind == EntryKind::other)
        return make_error_code(FileSystemError::notRegularFile);
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
        !GetFileInformationByHandleEx(entry.get(), FileAttributeTagInfo, &tag, sizeof tag))
        return lastError();
    if (kind == EntryKind::folder && !isLink(attributes, tag.ReparseTag))
        return make_error_code(FileSystemError::isFolder);
    FILE_DISPOSITION_INFO disposition{TRUE};
    if (!SetFileInformationByHandle(entry.get(), FileDispositionInfo, &disposition, sizeof disposition))
        return lastError();
    return {};
}

std::error_code currentFolder(std::string& folder)
{
    return fetchText(GetCurrentDirectoryW, folder) ? std::error_code() : lastError();
}

std::string homeFolder()
{
    std::string home;
    fetchText([](DWORD size, wchar_t* buffer) { return GetEnvironmentVariableW(L"USERPROFILE", buffer, size); }, home);
    return home;
}

std::vector<std::string> programArguments(int argc, char** argv)
{
    int count = 0;
    const std::unique_ptr<LPWSTR, LocalFreer> arguments(CommandLineToArgvW(GetCommandLineW(), &count));
    if (!arguments)
        return argc > 0 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
    std::vector<std::string> bytes;
    for (int i = 1; i < count; ++i)
        bytes.push_back(bytesOf(arguments.get()[i]));
    return bytes;
}

void useBinaryStandardStreams()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::string rootFolder()
{
    std::string windows;
    if (fetchText([](DWORD size, wchar_t* buffer) { return GetSystemWindowsDirectoryW(buffer, size); }, windows))
        if (const std::size_t root = rootLength(windows))
            return rootOf(windows, root);
    return "C:\\";
}

std::error_code absolutePath(std::string_view path, std::string& absolute)
{
    if (path.empty())
        return systemError(ERROR_PATH_NOT_FOUND);
    // No name holds a "/": Windows takes it as a separator.
    std::string given(path);
    std::ranges::replace(given, '/', separator);
    std::string joined;
    if (rootLength(given) != 0) {
        joined = std::move(given);
    } else if (given.starts_with(serverStart)) {
        return systemError(ERROR_BAD_PATHNAME);  // a server without a share
    } else if (given.size() >= 2 && isDriveLetter(given[0]) && given[1] == ':') {
        if (const std::error_code error = driveFolder(given[0], joined))
            return error;
        joined.append(1, separator).append(given, 2);
    } else {
        if (const std::error_code error = currentFolder(joined))
            return error;
        // "\x" is x in the root of the current folder's drive.
        if (given.front() == separator)
            joined = rootOf(joined, rootLength(joined));
        joined.append(1, separator).append(given);
    }
    const std::size_t root = rootLength(joined);
    if (root == 0)
        return systemError(ERROR_BAD_PATHNAME);
    const std::string_view rest = root < joined.size() ? std::string_view(joined).substr(root) : std::string_view();
    absolute = withCleanSteps(rootOf(joined, root), rest);
    return {};
}

std::string_view parentFolder(std::string_view path)
{
    const std::size_t root = rootLength(path);
    const std::size_t last = path.rfind(separator);
    return last == std::string_view::npos || last < root ? path.substr(0, root) : path.substr(0, last);
}

std::string_view lastName(std::string_view path)
{
    return path.size() <= rootLength(path) ? std::string_view() : path.substr(path.rfind(separator) + 1);
}

std::vector<Volume> mountedVolumes()
{
    const QuietDriveErrors quiet;
    const std::string root = rootFolder();
    std::vector<Volume> volumes{{root, {}}};
    std::string drives;  // "A:\\", "C:\\", ... each ended by a NUL
    if (fetchText(GetLogicalDriveStringsW, drives)) {
        for (std::size_t start = 0, end = 0; (end = drives.find('\0', start)) != std::string::npos; start = end + 1) {
            const std::string drive = drives.substr(start, end - start);
            std::wstring wide;
            if (drive.empty() || systemPath(drive, wide))
                continue;
            std::optional<std::string> label = driveLabel(wide);
            if (drive == root)
                volumes.front().name = label.value_or(std::string());
            else if (label)
                volumes.push_back({drive, std::move(*label)});
        }
    }
    return volumes;
}

std::string volumeFolder(const std::string& root)
{
    // "C:" alone names drive C's current folder.
    std::string folder;
    if (root.size() == 3 && isDriveLetter(root[0]) && root[1] == ':' && !absolutePath(root.substr(0, 2), folder))
        return folder;
    return root;
}

}  // namespace platform

#include "file_system.h"

#include "clean_path.h"
#include "display_name.h"
#include "wtf8.h"

#include <windows.h>
#include <shellapi.h>
#include <winternl.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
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

// The access a held folder needs: to list it and to open its entries.
constexpr DWORD folderAccess = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;

// A name that one held folder can hold: one step, and no ":", which would name
// a stream of a file rather than an entry of the folder.
bool isEntryName(std::string_view name)
{
    return isOneStep(name) && name.find(':') == std::string_view::npos;
}

// Opens name relative to folder (an empty name: folder itself once more), as
// the entry that stands there now, whatever the folder's path leads to.
// options are NtCreateFile's; the handle is always synchronous.
std::error_code openAt(HANDLE folder, const std::wstring& name, ACCESS_MASK access, ULONG options, OwnedHandle& opened)
{
    if (name.size() * sizeof(wchar_t) > USHRT_MAX)
        return systemError(ERROR_FILENAME_EXCED_RANGE);
    UNICODE_STRING objectName{};
    objectName.Length = objectName.MaximumLength = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    objectName.Buffer = const_cast<wchar_t*>(name.data());
    OBJECT_ATTRIBUTES attributes{};
    InitializeObjectAttributes(&attributes, &objectName, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK status{};
    HANDLE handle = INVALID_HANDLE_VALUE;
    const NTSTATUS result = NtCreateFile(&handle, access | SYNCHRONIZE, &attributes, &status, nullptr, 0,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                                         options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
    if (!NT_SUCCESS(result))
        return systemError(RtlNtStatusToDosError(result));
    opened.reset(handle);
    return {};
}

// The same for an entry name of a held folder, checked to be one.
std::error_code openEntryAt(const HeldFolder& folder, std::string_view name, ACCESS_MASK access, ULONG options,
                            OwnedHandle& opened)
{
    if (!isEntryName(name))
        return std::make_error_code(std::errc::invalid_argument);
    std::wstring wide;
    if (std::error_code error = systemPath(name, wide))
        return error;
    return openAt(reinterpret_cast<HANDLE>(folder.nativeHandle()), wide, access, options, opened);
}

// What the entry name of the listed folder leads to; other where it leads nowhere.
EntryKind targetKind(HANDLE folder, const std::wstring& name)
{
    OwnedHandle entry;
    EntryKind kind = EntryKind::other;
    if (openAt(folder, name, FILE_READ_ATTRIBUTES, 0, entry) || kindOfHandle(entry.get(), kind))
        return EntryKind::other;
    return kind;
}

// The reparse tag of an entry whose attributes show a reparse point; 0 for any other.
std::error_code reparseTagOf(HANDLE entry, DWORD attributes, DWORD& tag)
{
    tag = 0;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return {};
    FILE_ATTRIBUTE_TAG_INFO information{};
    if (!GetFileInformationByHandleEx(entry, FileAttributeTagInfo, &information, sizeof information))
        return lastError();
    tag = information.ReparseTag;
    return {};
}

// Removes the entry that handle, opened with DELETE and FILE_OPEN_REPARSE_POINT,
// is: a file or a link, never a folder. What is removed is what the handle was
// checked to be, whatever takes the name meanwhile.
std::error_code removeOpened(HANDLE entry)
{
    EntryKind kind{};
    DWORD attributes = 0;
    if (std::error_code error = kindOfHandle(entry, kind, &attributes))
        return error;
    if (kind == EntryKind::other)
        return make_error_code(FileSystemError::notRegularFile);
    DWORD tag = 0;
    if (std::error_code error = reparseTagOf(entry, attributes, tag))
        return error;
    if (kind == EntryKind::folder && !isLink(attributes, tag))
        return make_error_code(FileSystemError::isFolder);
    FILE_DISPOSITION_INFO disposition{TRUE};
    if (!SetFileInformationByHandle(entry, FileDispositionInfo, &disposition, sizeof disposition))
        return lastError();
    return {};
}

// Holds the folder that opened is; anything else is no folder.
std::error_code holdOpened(OwnedHandle opened, std::intptr_t& handle, FolderIdentity& id)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(opened.get()) != FILE_TYPE_DISK)
        return systemError(ERROR_DIRECTORY);
    if (!GetFileInformationByHandle(opened.get(), &information))
        return lastError();
    if (!(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return systemError(ERROR_DIRECTORY);
    handle = reinterpret_cast<std::intptr_t>(opened.release());
    id = {information.dwVolumeSerialNumber,
          static_cast<std::uint64_t>(information.nFileIndexHigh) << 32 | information.nFileIndexLow};
    return {};
}

// The folder at path now, following links, for holding.
std::error_code openFolderAt(const std::string& path, OwnedHandle& opened)
{
    // An empty path would be the current folder to some calls and nothing to others.
    if (path.empty())
        return systemError(ERROR_PATH_NOT_FOUND);
    std::wstring wide;
    if (std::error_code error = systemPath(path, wide))
        return error;
    opened.reset(openEntry(wide, folderAccess));
    return opened.get() == INVALID_HANDLE_VALUE ? lastError() : std::error_code();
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

// A drive's label, empty where it has none or holds no medium (a drive
// without its disc is listed all the same: picking it says that it cannot be
// read); nothing where the drive is no longer there. A network drive is not
// asked: one that has gone would keep the caller waiting for the network.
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
    return std::string();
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
    HeldFolder held;
    if (std::error_code error = held.open(folder))
        return error;
    return listFolder(held, visit);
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

std::error_code HeldFolder::open(const std::string& path)
{
    close();
    OwnedHandle opened;
    if (std::error_code error = openFolderAt(path, opened))
        return error;
    return holdOpened(std::move(opened), handle, id);
}

std::error_code HeldFolder::openSubfolder(const HeldFolder& parent, std::string_view name)
{
    close();
    // The entry itself: a link or a junction in the subfolder's place is
    // opened as what it is, and refused.
    OwnedHandle opened;
    if (std::error_code error = openEntryAt(parent, name, folderAccess, FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT,
                                            opened))
        return error;
    FILE_ATTRIBUTE_TAG_INFO information{};
    if (!GetFileInformationByHandleEx(opened.get(), FileAttributeTagInfo, &information, sizeof information))
        return lastError();
    if (isLink(information.FileAttributes, information.ReparseTag))
        return systemError(ERROR_DIRECTORY);
    return holdOpened(std::move(opened), handle, id);
}

std::error_code HeldFolder::openParent(const HeldFolder& child)
{
    close();
    // Windows opens no ".." relative to a handle: the parent is found by the
    // child's path now, and the caller checks whom it found.
    std::string path;
    const HANDLE childHandle = reinterpret_cast<HANDLE>(child.nativeHandle());
    const auto fill = [childHandle](DWORD size, wchar_t* buffer) {
        return GetFinalPathNameByHandleW(childHandle, buffer, size, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    };
    if (!fetchText(fill, path))
        return lastError();
    return open(std::string(parentFolder(path)));
}

bool HeldFolder::isAt(const std::string& path) const
{
    OwnedHandle opened;
    HeldFolder there;
    return isOpen() && !openFolderAt(path, opened) && !holdOpened(std::move(opened), there.handle, there.id) &&
           there.id == id;
}

std::error_code listFolder(const HeldFolder& folder, const std::function<void(const FolderEntry&)>& visit)
{
    // A handle of its own for the listing, whose place in the listing is its
    // own: the held one stays as it is.
    OwnedHandle listing;
    if (std::error_code error =
            openAt(reinterpret_cast<HANDLE>(folder.nativeHandle()), {}, folderAccess, FILE_DIRECTORY_FILE, listing))
        return error;
    std::vector<std::uint64_t> buffer(64 * 1024 / sizeof(std::uint64_t));  // the records are 8-byte aligned
    const auto bufferSize = static_cast<DWORD>(buffer.size() * sizeof(std::uint64_t));
    for (FILE_INFO_BY_HANDLE_CLASS batch = FileIdBothDirectoryRestartInfo;; batch = FileIdBothDirectoryInfo) {
        if (!GetFileInformationByHandleEx(listing.get(), batch, buffer.data(), bufferSize)) {
            // A drive's root has no "." and "..": when it is empty nothing matches.
            const DWORD error = GetLastError();
            return error == ERROR_NO_MORE_FILES || error == ERROR_FILE_NOT_FOUND ? std::error_code() : systemError(error);
        }
        for (const auto* record = reinterpret_cast<const std::byte*>(buffer.data());;) {
            const auto& found = *reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(record);
            const std::wstring systemName(found.FileName, found.FileNameLength / sizeof(wchar_t));
            if (systemName != L"." && systemName != L"..") {
                const std::string name = bytesOf(systemName);
                const DWORD attributes = found.FileAttributes;
                // A reparse point's tag stands where the extended attributes' size would.
                FolderEntry entry{name, EntryKind::file, isLink(attributes, found.EaSize),
                                  name.front() == '.' || (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))};
                if (entry.link)
                    entry.kind = targetKind(listing.get(), systemName);
                else if (attributes & FILE_ATTRIBUTE_DIRECTORY)
                    entry.kind = EntryKind::folder;
                visit(entry);
            }
            if (found.NextEntryOffset == 0)
                break;
            record += found.NextEntryOffset;
        }
    }
}

std::error_code lookAtEntry(const HeldFolder& folder, std::string_view name, FolderEntry& entry)
{
    // The entry itself, as the listing gives it: a link as a link, its kind what it leads to.
    OwnedHandle opened;
    if (std::error_code error = openEntryAt(folder, name, FILE_READ_ATTRIBUTES, FILE_OPEN_REPARSE_POINT, opened))
        return error;
    FILE_ATTRIBUTE_TAG_INFO information{};
    if (!GetFileInformationByHandleEx(opened.get(), FileAttributeTagInfo, &information, sizeof information))
        return lastError();
    const DWORD attributes = information.FileAttributes;
    entry = {name, EntryKind::file, isLink(attributes, information.ReparseTag),
             name.front() == '.' || (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))};
    if (entry.link) {
        std::wstring wide;
        (void)systemPath(name, wide);
        entry.kind = targetKind(reinterpret_cast<HANDLE>(folder.nativeHandle()), wide);
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        entry.kind = EntryKind::folder;
    }
    return {};
}

std::error_code ReadOnlyFile::open(const HeldFolder& folder, std::string_view name)
{
    OwnedHandle opened;
    if (std::error_code error = openEntryAt(folder, name, GENERIC_READ, 0, opened))
        return error;
    handle = reinterpret_cast<std::intptr_t>(opened.release());
    EntryKind kind{};
    if (std::error_code error = kindOfHandle(reinterpret_cast<HANDLE>(handle), kind))
        return error;
    return kind == EntryKind::file ? std::error_code() : make_error_code(FileSystemError::notRegularFile);
}

std::error_code removeFile(const HeldFolder& folder, std::string_view name)
{
    OwnedHandle entry;
    if (std::error_code error = openEntryAt(folder, name, DELETE | FILE_READ_ATTRIBUTES, FILE_OPEN_REPARSE_POINT, entry))
        return error;
    return removeOpened(entry.get());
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
    // The entry itself, not what a link leads to.
    const OwnedHandle entry(openEntry(wide, DELETE | FILE_READ_ATTRIBUTES, FILE_FLAG_OPEN_REPARSE_POINT));
    if (entry.get() == INVALID_HANDLE_VALUE)
        return lastError();
    return removeOpened(entry.get());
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

unsigned usableProcessors()
{
    DWORD_PTR process = 0, system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0)
        return 1;
    return static_cast<unsigned>(std::popcount(static_cast<std::uint64_t>(process)));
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

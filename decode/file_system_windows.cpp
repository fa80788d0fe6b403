#include "file_system.h"

#include "wtf8.h"

#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <memory>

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

}  // namespace platform

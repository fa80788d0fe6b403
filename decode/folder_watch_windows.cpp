#include "folder_watch.h"

#include "file_system.h"

#include <windows.h>

namespace platform {

// No watch on Windows yet: the viewer follows a folder by its stamp.
FolderWatch::FolderWatch(FolderWatch&&) noexcept = default;
FolderWatch& FolderWatch::operator=(FolderWatch&&) noexcept = default;
FolderWatch::~FolderWatch() = default;

std::error_code FolderWatch::watch(const HeldFolder&)
{
    return std::make_error_code(std::errc::not_supported);
}

std::intptr_t FolderWatch::waitHandle() const
{
    return -1;
}

std::vector<FolderChange> FolderWatch::takeChanges()
{
    return {};
}

std::error_code folderStamp(const HeldFolder& folder, FolderStamp& stamp)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(folder.nativeHandle()), &information))
        return {static_cast<int>(GetLastError()), std::system_category()};
    const auto ticks = [](const FILETIME& time) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime);
    };
    stamp = {ticks(information.ftLastWriteTime), ticks(information.ftLastWriteTime)};
    return {};
}

}  // namespace platform

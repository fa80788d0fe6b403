/*
 * Holds the parts of the platform layer that make no system call themselves: the error texts, the
 * check on entry names, path joining and the moves of HeldFolder. Moving hands the handle over and
 * leaves -1 behind, so one object at a time closes it.
 */
#include "file_system.h"

#include <utility>

namespace platform {

namespace {

class PlatformCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "file system"; }
    std::string message(int error) const override
    {
        switch (static_cast<FileSystemError>(error)) {
        case FileSystemError::isFolder: return "is a folder";
        case FileSystemError::noWatchLeft: return "the system's folder watches are all in use";
        case FileSystemError::movedAway: return "moved away while it was read";
        case FileSystemError::notRegularFile: break;
        }
        // notRegularFile ends up here, and so does a number that matches no enumerator.
        return "not a regular file";
    }
};

}  // namespace

std::error_code make_error_code(FileSystemError error)
{
    // Error codes compare equal only when they share one category object, hence a single static
    // one.
    static const PlatformCategory category;
    return {static_cast<int>(error), category};
}

bool isOneStep(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('\0') == std::string_view::npos &&
           name.find('/') == std::string_view::npos && name.find(separator) == std::string_view::npos;
}

HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : handle(std::exchange(other.handle, -1)), id(other.id)
{
}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept
{
    if (this != &other) {
        // Lets go of the folder held so far, whose handle would otherwise be overwritten and stay
        // open.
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

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder).append(1, separator).append(name);
    return path;
}

}  // namespace platform

/*
 * Hands a watch over by taking its handle and leaving -1 behind, so that just one object closes
 * it.
 */
#include "folder_watch.h"

#include <utility>

namespace platform {

FolderWatch::FolderWatch(FolderWatch&& other) noexcept : handle(std::exchange(other.handle, -1)) {}

FolderWatch& FolderWatch::operator=(FolderWatch&& other) noexcept
{
    if (this != &other) {
        close();
        handle = std::exchange(other.handle, -1);
    }
    return *this;
}

FolderWatch::~FolderWatch()
{
    close();
}

}  // namespace platform

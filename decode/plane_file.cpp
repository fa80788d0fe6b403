#include "plane_file.h"

#include <cerrno>
#include <fstream>
#include <string>

std::int16_t readWord(PlaneBytes bytes, std::size_t position)
{
    auto byteAt = [bytes](std::size_t offset) -> unsigned {
        return offset < bytes.size() ? bytes[offset] : 0;
    };
    return static_cast<std::int16_t>(byteAt(position - 1) | byteAt(position) << 8);
}

NameRun findNameRun(PlaneBytes bytes)
{
    constexpr std::size_t start = position::name - 1;
    if (bytes.size() <= start || !(big(bytes[start]) || small(bytes[start])))
        return {};
    std::size_t end = start + 1;
    while (end < bytes.size() && end - start < maxNameLength && small(bytes[end]))
        ++end;
    return {true, end - start};
}

namespace {

class PlaneFileCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "plane file"; }
    std::string message(int) const override { return "not a regular file"; }
};

std::error_code lastReadError()
{
    return errno ? std::error_code(errno, std::generic_category())
                 : std::make_error_code(std::errc::io_error);
}

// Reads up to wanted bytes at the end of the prefix; false on a read error.
bool readMore(std::ifstream& file, PlanePrefix& prefix, std::size_t wanted)
{
    file.read(reinterpret_cast<char*>(prefix.bytes.data() + prefix.size),
              static_cast<std::streamsize>(wanted));
    prefix.size += static_cast<std::size_t>(file.gcount());
    return !file.bad();
}

}  // namespace

std::error_code make_error_code(PlaneFileError error)
{
    static const PlaneFileCategory category;
    return {static_cast<int>(error), category};
}

std::error_code readPlanePrefix(const std::filesystem::path& path, PlanePrefix& prefix)
{
    prefix.size = 0;
    std::error_code error;
    // Opening a FIFO or a device could block or have side effects: only
    // regular files are opened.
    if (!std::filesystem::is_regular_file(std::filesystem::status(path, error)))
        return error ? error : make_error_code(PlaneFileError::notRegularFile);

    errno = 0;
    std::ifstream file;
    file.rdbuf()->pubsetbuf(nullptr, 0);
    file.open(path, std::ios::binary);
    if (!file)
        return lastReadError();
    if (!readMore(file, prefix, headerSize))
        return lastReadError();

    const NameRun name = findNameRun(prefix.view());
    const bool nameReachesEnd = name.present && position::name - 1 + name.length == prefix.size;
    if (prefix.size == headerSize && nameReachesEnd &&
        !readMore(file, prefix, prefix.bytes.size() - prefix.size))
        return lastReadError();
    return {};
}

/*
 * Loads the start of a plane file and finds the name in it. The header is read first, and
 * findNameRun on those bytes decides whether a second read is needed to follow a long name. Both
 * reads append through readMore, which relies on prefix.size being reset beforehand.
 */
#include "plane_file.h"

#include "file_system.h"

std::string hexByte(std::uint8_t byte)
{
    constexpr std::string_view digits = "0123456789abcdef";
    return {digits[byte >> 4], digits[byte & 0xF]};
}

std::string bytesText(const WordRead& read)
{
    return hexByte(read.lowByte()) + " " + hexByte(read.highByte());
}

NameRun findNameRun(PlaneBytes bytes)
{
    constexpr std::size_t start = position::name - 1;
    if (bytes.size() <= start)
        return {};
    if (!(big(bytes[start]) || small(bytes[start])))
        return {false, 0, NameEnd::byte, bytes[start]};
    std::size_t end = start + 1;
    // small spans 32 to 122, so capitals, digits and spaces continue the run too.
    while (end < bytes.size() && end - start < maxNameLength && small(bytes[end]))
        ++end;
    const std::size_t length = end - start;
    // Tested before the length cut, so a name of exactly 1,024 bytes followed by a 0 reports that
    // byte.
    if (end < bytes.size() && !small(bytes[end]))
        return {true, length, NameEnd::byte, bytes[end]};
    return {true, length, length == maxNameLength ? NameEnd::lengthCut : NameEnd::endOfFile};
}

namespace {

// Reads up to wanted bytes at the end of the prefix.
std::error_code readMore(platform::ReadOnlyFile& file, PlanePrefix& prefix, std::size_t wanted)
{
    std::size_t count = 0;
    const std::error_code error = file.read({prefix.bytes.data() + prefix.size, wanted}, count);
    prefix.size += count;
    return error;
}

}  // namespace

std::error_code readPlanePrefix(const std::string& path, PlanePrefix& prefix)
{
    prefix.size = 0;
    platform::ReadOnlyFile file;
    if (std::error_code error = file.open(path))
        return error;
    return readPlanePrefix(file, prefix);
}

std::error_code readPlanePrefix(platform::ReadOnlyFile& file, PlanePrefix& prefix)
{
    prefix.size = 0;
    if (std::error_code error = readMore(file, prefix, headerSize))
        return error;

    const NameRun name = findNameRun(prefix.view());
    const bool nameReachesEnd = name.present && position::name - 1 + name.length == prefix.size;
    // A prefix shorter than the header means the file has ended. Otherwise only a name of 197
    // bytes, filling offsets 4 to 200, can go on, and the 827 bytes of room left are requested.
    if (prefix.size == headerSize && nameReachesEnd)
        return readMore(file, prefix, prefix.bytes.size() - prefix.size);
    return {};
}

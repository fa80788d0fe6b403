#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <span>
#include <system_error>

namespace platform {
class ReadOnlyFile;
}

// The bytes of a plane file that a decode looks at, from offset 0. Bytes past
// the end read as 0.
using PlaneBytes = std::span<const std::uint8_t>;

// Fixed byte positions, 1-based: position P is the byte at offset P - 1.
namespace position {
inline constexpr std::size_t name = 5;
inline constexpr std::size_t engineCode = 48;
inline constexpr std::size_t weight = 61;
inline constexpr std::size_t armorFront = 116;
inline constexpr std::size_t armorRear = 120;
inline constexpr std::size_t armorLeftWing = 124;
inline constexpr std::size_t armorRightWing = 128;
inline constexpr std::size_t slotMask = 132;
inline constexpr std::array<std::size_t, 8> hardpointFlags{168, 172, 176, 180, 184, 188, 192, 196};
inline constexpr std::size_t typeCode = 200;
}  // namespace position

// Every word lies within the first 201 bytes.
inline constexpr std::size_t headerSize = position::typeCode + 1;

// A longer name is cut here: no label shows more, and laying out a text of
// megabytes would freeze the window.
inline constexpr std::size_t maxNameLength = 1024;

// The signed 16-bit little-endian word whose low byte is at position P.
inline std::int16_t readWord(PlaneBytes bytes, std::size_t position)
{
    auto byteAt = [bytes](std::size_t offset) -> unsigned { return offset < bytes.size() ? bytes[offset] : 0; };
    return static_cast<std::int16_t>(byteAt(position - 1) | byteAt(position) << 8);
}

// The word divided by 256; always exact.
constexpr double scaled(std::int16_t word) { return word / 256.0; }

// What a word of the file is read as.
enum class WordUse : std::uint8_t {
    typeCode, engineCode, slotMask, slotFlag, calibreCode, armour, hardpointFlag, weight,
};

// One word as a decode read it.
struct WordRead {
    WordUse use = WordUse::typeCode;
    std::uint8_t index = 0;      // payload slot 1 to 4, armour side 0 to 3, hardpoint flag 1 to 8
    std::uint16_t position = 0;  // of the low byte, 1-based; 0: not read
    std::int16_t word = 0;
    bool pastEnd = false;        // a byte of it lay past the end of the file and read as 0

    bool wasRead() const { return position != 0; }
    std::size_t lowOffset() const { return position - 1u; }
    std::size_t highOffset() const { return position; }
    std::uint8_t lowByte() const { return static_cast<std::uint16_t>(word) & 0xFF; }
    std::uint8_t highByte() const { return static_cast<std::uint16_t>(word) >> 8; }
    double scaledValue() const { return scaled(word); }
};

// Reads the word at position and notes what it was read as.
inline WordRead readWordAt(PlaneBytes bytes, WordUse use, std::size_t position, std::uint8_t index = 0)
{
    return {use, index, static_cast<std::uint16_t>(position), readWord(bytes, position), position >= bytes.size()};
}

// A byte as two lower-case hex digits.
std::string hexByte(std::uint8_t byte);

// A word's bytes as the file holds them, low byte first: "00 5c".
std::string bytesText(const WordRead& read);

// Character tests of the name scan, both bounds inclusive.
constexpr bool big(unsigned char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool small(unsigned char c) { return c >= ' ' && c <= 'z'; }

// What ended the name run; for a file with no name, what stands at offset 4.
enum class NameEnd : std::uint8_t {
    byte,       // a byte outside 32 to 122, at offset 4 + length
    endOfFile,
    lengthCut,  // the run reached maxNameLength
};

// The run of name bytes that begins at position 5, cut at maxNameLength.
struct NameRun {
    bool present = false;
    std::size_t length = 0;
    NameEnd end = NameEnd::endOfFile;
    std::uint8_t endByte = 0;  // the byte that ended the run, where end is byte
};
NameRun findNameRun(PlaneBytes bytes);

// The first bytes of a plane file: the header and, where it runs past the
// header, the name.
struct PlanePrefix {
    std::array<std::uint8_t, position::name - 1 + maxNameLength> bytes{};
    std::size_t size = 0;

    PlaneBytes view() const { return {bytes.data(), size}; }
};

// Reads the prefix of the regular file at path, in at most two reads, and
// closes it on every path. Anything but a regular file is refused unread.
std::error_code readPlanePrefix(const std::string& path, PlanePrefix& prefix);
// The same for a file just opened.
std::error_code readPlanePrefix(platform::ReadOnlyFile& file, PlanePrefix& prefix);

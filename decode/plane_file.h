#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <span>
#include <system_error>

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
std::int16_t readWord(PlaneBytes bytes, std::size_t position);

// The word divided by 256; always exact.
constexpr double scaled(std::int16_t word) { return word / 256.0; }

// Character tests of the name scan, both bounds inclusive.
constexpr bool big(unsigned char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool small(unsigned char c) { return c >= ' ' && c <= 'z'; }

// The run of name bytes that begins at position 5, cut at maxNameLength.
struct NameRun {
    bool present = false;
    std::size_t length = 0;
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

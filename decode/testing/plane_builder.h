/*
 * Gives tests plane files made in memory and a folder to put them in. The setters of the builder
 * change one byte vector and return the builder, so calls chain; the bytes are then decoded
 * directly or written to disk. Later calls overwrite earlier ones where their positions meet.
 */
#pragma once

#include "decode_pass.h"
#include "plane_file.h"
#include "plane_sheet.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Builds plane file bytes by setting bytes at positions; every other byte is 0.
class PlaneBuilder {
public:
    explicit PlaneBuilder(std::size_t size = headerSize) : bytes_(size) {}

    PlaneBuilder& byteAt(std::size_t offset, std::uint8_t value)
    {
        // Grows just far enough to hold the offset, which counts from 0; the bytes in between
        // become 0.
        if (offset >= bytes_.size())
            bytes_.resize(offset + 1);
        bytes_[offset] = value;
        return *this;
    }

    // The word at a 1-based position, by its low and high byte.
    PlaneBuilder& word(std::size_t position, std::uint8_t low, std::uint8_t high)
    {
        // Position 5 sets offsets 4 and 5, low byte first.
        return byteAt(position - 1, low).byteAt(position, high);
    }

    PlaneBuilder& word(std::size_t position, std::int16_t value)
    {
        // The unsigned form keeps the bits of a negative value for the split: -2 becomes 0xFFFE,
        // so low 0xFE and high 0xFF.
        const auto bits = static_cast<std::uint16_t>(value);
        return word(position, bits & 0xFF, bits >> 8);
    }

    // A scaled word equal to a whole number: low byte 0, high byte the code.
    PlaneBuilder& code(std::size_t position, std::uint8_t code) { return word(position, 0, code); }

    PlaneBuilder& type(std::uint8_t typeCode) { return code(position::typeCode, typeCode); }

    PlaneBuilder& name(std::string_view text)
    {
        // Writes no terminator, so a shorter name set over a longer one keeps its tail: "Bo" over
        // "Alpha" reads "Bopha".
        for (std::size_t i = 0; i < text.size(); ++i)
            byteAt(position::name - 1 + i, static_cast<std::uint8_t>(text[i]));
        return *this;
    }

    // Belongs at the end of a chain, as a later setter past the new end grows the bytes again. A
    // larger size adds zeros.
    PlaneBuilder& truncate(std::size_t size)
    {
        bytes_.resize(size);
        return *this;
    }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    PlaneSheet decode(std::string_view decimalSeparator = ".") const
    {
        PlaneSheet sheet;
        decodePlaneBytes(bytes_, sheet, decimalSeparator);
        return sheet;
    }

    void writeTo(const std::filesystem::path& path) const
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
        // Also catches a failed open, since the stream then stays failed through the write.
        if (!file)
            throw std::runtime_error("cannot write " + path.string());
    }

private:
    std::vector<std::uint8_t> bytes_;
};

// A fresh folder under the system's temporary folder, removed with its contents.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("aethervane-test-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder()
    {
        // With an error code a failed removal doesn't throw, which in a destructor would end the
        // program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Two owners of one path would let the first to go remove the folder under the other.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string text() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

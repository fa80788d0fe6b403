#pragma once

#include "file_system.h"
#include "plane_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include "wtf8.h"
#endif

// The path that std::filesystem and the standard streams take for a path held
// as the seam holds it (on Windows, WTF-8).
inline std::filesystem::path streamPath(const std::string& bytes)
{
#ifdef _WIN32
    std::u16string text;
    if (!platform::utf16FromWtf8(bytes, text))
        throw std::invalid_argument("not WTF-8: " + bytes);
    return std::wstring(text.begin(), text.end());
#else
    return bytes;
#endif
}

// The reason the system gives, in its own words, for a file that is not there.
inline std::string missingFileReason()
{
    TemporaryFolder folder;
    platform::ReadOnlyFile file;
    return file.open(platform::joinPath(folder.text(), "missing")).message();
}

// A fresh folder to make entries in, by their exact bytes, and to list.
class FileSystem : public testing::Test {
protected:
    std::string pathOf(const std::string& name) const { return platform::joinPath(folder.text(), name); }
    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(streamPath(pathOf(name)), std::ios::binary) << text;
    }
    bool exists(const std::string& name) const
    {
        std::error_code ignored;
        return std::filesystem::symlink_status(streamPath(pathOf(name)), ignored).type() !=
               std::filesystem::file_type::not_found;
    }

    struct Listed {
        platform::EntryKind kind;
        bool link;
        bool hidden;
        bool operator==(const Listed&) const = default;
    };

    std::map<std::string, Listed> list() const
    {
        std::map<std::string, Listed> entries;
        EXPECT_FALSE(platform::listFolder(folder.text(), [&entries](const platform::FolderEntry& entry) {
            entries.emplace(entry.name, Listed{entry.kind, entry.link, entry.hidden});
        }));
        return entries;
    }

    std::string readAll(const std::string& path) const
    {
        platform::ReadOnlyFile file;
        EXPECT_FALSE(file.open(path)) << path;
        std::string text;
        std::array<std::uint8_t, 64> buffer{};
        for (std::size_t count = 1; count > 0;) {
            if (file.read(buffer, count))
                break;
            text.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
        }
        return text;
    }

    TemporaryFolder folder;
};

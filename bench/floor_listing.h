#pragma once

// The floor of a browser list: readdir, and the names sorted as the lists
// sort them (each name's toLower() compared by UTF-16 code units), with each
// key made once. Nothing else: no links looked at, no model, no view.

#include <QString>

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

inline std::size_t floorListing(const char* folder)
{
    std::string names;
    std::vector<std::size_t> starts;
    DIR* listing = opendir(folder);
    if (!listing)
        return 0;
    while (const dirent* entry = readdir(listing)) {
        if (entry->d_name[0] == '.' || entry->d_type != DT_REG)
            continue;
        starts.push_back(names.size());
        names.append(entry->d_name, std::strlen(entry->d_name) + 1);
    }
    closedir(listing);

    // Keys as big-endian UTF-16 bytes, so that memcmp orders them by code units.
    std::string keys;
    keys.reserve(2 * names.size());
    std::vector<std::size_t> keyStarts;
    for (const std::size_t start : starts) {
        keyStarts.push_back(keys.size());
        const char* name = names.data() + start;
        const std::size_t length = std::strlen(name);
        if (std::all_of(name, name + length, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            for (const char* c = name; *c; ++c)
                keys.append(1, '\0').append(1, *c >= 'A' && *c <= 'Z' ? static_cast<char>(*c + 32) : *c);
        } else {
            for (const QChar unit : QString::fromUtf8(name, static_cast<qsizetype>(length)).toLower())
                keys.append(1, static_cast<char>(unit.unicode() >> 8)).append(1, static_cast<char>(unit.unicode() & 0xFF));
        }
    }
    keyStarts.push_back(keys.size());
    struct Row {
        const char* key;
        std::uint32_t size, row;
    };
    std::vector<Row> order;
    for (std::size_t i = 0; i < starts.size(); ++i)
        order.push_back({keys.data() + keyStarts[i], static_cast<std::uint32_t>(keyStarts[i + 1] - keyStarts[i]),
                         static_cast<std::uint32_t>(i)});
    std::sort(order.begin(), order.end(), [](const Row& a, const Row& b) {
        const int byKey = std::memcmp(a.key, b.key, std::min(a.size, b.size));
        return byKey ? byKey < 0 : a.size < b.size;
    });
    return order.size();
}

}  // namespace bench

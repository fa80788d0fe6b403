// The floor of a sorted folder listing: readdir, the visible names, one sort.
// Prints how many names there are.
//
//   floor-list-sort [--ignore-case] FOLDER
//
// Bytewise by default; --ignore-case sorts on lower-cased keys computed once
// per name, as a case-insensitive list would.
#include "floor_names.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    const bool ignoreCase = argc == 3 && std::strcmp(argv[1], "--ignore-case") == 0;
    if (argc != 2 + (ignoreCase ? 1 : 0)) {
        std::fputs("usage: floor-list-sort [--ignore-case] FOLDER\n", stderr);
        return 2;
    }
    std::vector<std::string> names;
    if (!readVisibleNames(argv[argc - 1], names))
        return 1;

    if (ignoreCase) {
        std::vector<std::pair<std::string, std::string>> keyed;  // lower-cased key, name
        keyed.reserve(names.size());
        for (std::string& name : names) {
            std::string key = name;
            for (char& c : key)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            keyed.emplace_back(std::move(key), std::move(name));
        }
        std::sort(keyed.begin(), keyed.end());
        std::printf("%zu\n", keyed.size());
    } else {
        std::sort(names.begin(), names.end());
        std::printf("%zu\n", names.size());
    }
}

// The floor of decoding a folder: list and sort its visible names, then for
// each name open the file, read 256 bytes, close it and write one line.
//
//   floor-decode-folder FOLDER
#include "floor_names.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: floor-decode-folder FOLDER\n", stderr);
        return 2;
    }
    const std::string folderPath = argv[1];
    std::vector<std::string> names;
    if (!readVisibleNames(argv[1], names))
        return 1;
    std::sort(names.begin(), names.end());

    std::string out;
    std::string path = folderPath + "/";
    char bytes[256];
    for (const std::string& name : names) {
        path.resize(folderPath.size() + 1);
        path += name;
        const int file = open(path.c_str(), O_RDONLY);
        const ssize_t count = file < 0 ? -1 : read(file, bytes, sizeof bytes);
        if (file >= 0)
            close(file);
        out += path;
        out += ',';
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, count).ptr);
        out += '\n';
        if (out.size() >= 64 * 1024) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

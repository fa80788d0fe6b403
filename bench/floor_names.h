#pragma once

// The floors' listing of a folder: readdir, and every name that does not
// start with a dot, in readdir's order. Nothing else is looked at.

#include <dirent.h>

#include <cstdio>
#include <string>
#include <vector>

// False, with the reason on standard error, where folder cannot be opened.
inline bool readVisibleNames(const char* folder, std::vector<std::string>& names)
{
    DIR* listing = opendir(folder);
    if (!listing) {
        std::perror(folder);
        return false;
    }
    while (const dirent* entry = readdir(listing))
        if (entry->d_name[0] != '.')
            names.emplace_back(entry->d_name);
    closedir(listing);
    return true;
}

#pragma once

#include "folder_contents.h"

#include <cstddef>
#include <string_view>

// File1's search by typed text: the first row from start on (going round to
// the top when wrap) whose shown text (see escapedName) starts with prefix,
// letters of either case alike by Unicode's simple case folding, as Qt's
// case-insensitive compare takes them; names.size() when none does. A name's
// shown text is made only where its first bytes are not plain ASCII, so that
// typing stays quick in a folder of a million files.
std::size_t findByPrefix(const NameList& names, std::string_view prefix, std::size_t start, bool wrap);

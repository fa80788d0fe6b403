#pragma once

#include <string>
#include <string_view>

// The lists' order of names: by name ignoring case, as Qt's QDir::Name |
// QDir::IgnoreCase sorts them. A name's key is what Qt's QString::fromUtf8
// makes of its bytes (each byte that is no part of valid UTF-8 read as
// U+FFFD, a U+FEFF at the start left out), lowered as QString::toLower lowers
// it, in UTF-16 code units. Keys are appended as big-endian bytes, so that
// comparing two keys bytewise compares their code units.
void appendOrderKey(std::string& keys, std::string_view name);

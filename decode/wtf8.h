#pragma once

// WTF-8: UTF-8 that also holds the unpaired surrogates a Windows name may
// contain, so that every UTF-16 name has exactly one byte form and comes back
// from it unchanged. Windows names are held this way; they become UTF-16 only
// on the way to the system.

#include <string>
#include <string_view>

namespace platform {

std::string wtf8FromUtf16(std::u16string_view text);

// False, with text unspecified, when bytes are not WTF-8: a stray or missing
// continuation byte, an overlong form, a code point above U+10FFFF, or a
// surrogate pair written as two halves (its one form is the four-byte one).
bool utf16FromWtf8(std::string_view bytes, std::u16string& text);

}  // namespace platform

#pragma once

#include "wtf8.h"

#include <string>
#include <string_view>

// Texts on their way to and from Windows' own controls, which hold UTF-16.
// The core's texts are UTF-8 (names shown with escapes); what the system
// gives back (a dropped path, a typed text) may hold unpaired surrogates and
// is kept as WTF-8, byte for byte what the file system gave.
inline std::wstring wideText(std::string_view bytes)
{
    std::u16string text;
    if (!platform::utf16FromWtf8(bytes, text))
        return std::wstring(bytes.begin(), bytes.end());  // never reached for the core's texts
    return std::wstring(text.begin(), text.end());
}

inline std::string bytesOf(std::wstring_view text)
{
    return platform::wtf8FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

#pragma once

#include "window_layout.h"

#include <windows.h>

#include <vector>

// The window's one face at each of the layout's sizes, for one DPI.
class WindowFonts {
public:
    explicit WindowFonts(UINT dotsPerInch);
    ~WindowFonts();
    WindowFonts(const WindowFonts&) = delete;
    WindowFonts& operator=(const WindowFonts&) = delete;

    // The font of a size the layout uses.
    HFONT font(const FontSpec& wanted) const;

private:
    struct Made {
        FontSpec wanted;
        HFONT font;
    };
    std::vector<Made> fonts;
};

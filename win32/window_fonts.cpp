#include "window_fonts.h"

#include "version.h"
#include "wide_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// Microsoft Sans Serif: the layout's MS Sans Serif drawn as outlines, on every
// Windows since 2000, so that it scales crisply at every DPI (MS Sans Serif
// itself is a bitmap face of a few sizes). Where a system lacks it, as Wine
// does, it stands in with a sans-serif face of its own (under Debian's Wine,
// Liberation Sans).
constexpr wchar_t face[] = L"Microsoft Sans Serif";

constexpr std::array<FontSpec, 4> sizes{{
    defaultFont,
    {9.75, false, false},
    {12, true, true},
    {18, true, false},
}};

bool same(const FontSpec& a, const FontSpec& b)
{
    return a.pointSize == b.pointSize && a.bold == b.bold && a.underline == b.underline;
}

struct FixedText {
    std::wstring text;
    int width;  // the box's, in pixels
};

// The texts that never change and show in the font of this size, with their boxes' widths.
std::vector<FixedText> fixedTexts(const FontSpec& wanted, UINT dotsPerInch)
{
    std::vector<FixedText> texts;
    for (const LabelSpec& label : labelSpecs) {
        if (!same(label.look->font, wanted))
            continue;
        const std::string text = std::string_view(label.name) == "lblVersion2"
                                     ? std::string("Version ") + programVersionText
                                     : std::string(label.text);
        if (!text.empty())
            texts.push_back({wideText(text), pixels(label.width, static_cast<int>(dotsPerInch))});
    }
    return texts;
}

bool fits(HDC context, HFONT font, const std::vector<FixedText>& texts)
{
    const HGDIOBJ before = SelectObject(context, font);
    const bool all = std::ranges::all_of(texts, [context](const FixedText& fixed) {
        SIZE extent{};
        GetTextExtentPoint32W(context, fixed.text.c_str(), static_cast<int>(fixed.text.size()), &extent);
        return extent.cx <= fixed.width;
    });
    SelectObject(context, before);
    return all;
}

// The face at the size and weight asked for, its letters narrowed where that is
// what it takes for every fixed text to show whole on one line in its box:
// the sizes stay, and a face that is a little wide still fits.
HFONT make(const FontSpec& wanted, UINT dotsPerInch)
{
    LOGFONTW shape{};
    shape.lfHeight = -static_cast<LONG>(std::lround(wanted.pointSize * dotsPerInch / 72));
    shape.lfWeight = wanted.bold ? FW_BOLD : FW_NORMAL;
    shape.lfUnderline = wanted.underline;
    shape.lfCharSet = DEFAULT_CHARSET;
    shape.lfOutPrecision = OUT_TT_PRECIS;
    shape.lfQuality = CLEARTYPE_QUALITY;
    shape.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    wcscpy_s(shape.lfFaceName, face);

    const std::vector<FixedText> texts = fixedTexts(wanted, dotsPerInch);
    const HDC screen = GetDC(nullptr);
    HFONT font = CreateFontIndirectW(&shape);
    const HGDIOBJ before = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, before);
    for (LONG width = metrics.tmAveCharWidth - 1; width > metrics.tmAveCharWidth / 2 && !fits(screen, font, texts); --width) {
        DeleteObject(font);
        shape.lfWidth = width;
        font = CreateFontIndirectW(&shape);
    }
    ReleaseDC(nullptr, screen);
    return font;
}

}  // namespace

WindowFonts::WindowFonts(UINT dotsPerInch)
{
    for (const FontSpec& wanted : sizes)
        fonts.push_back({wanted, make(wanted, dotsPerInch)});
}

WindowFonts::~WindowFonts()
{
    for (const Made& made : fonts)
        DeleteObject(made.font);
}

HFONT WindowFonts::font(const FontSpec& wanted) const
{
    for (const Made& made : fonts)
        if (same(made.wanted, wanted))
            return made.font;
    return fonts.front().font;
}

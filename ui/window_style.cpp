#include "window_style.h"

QFont windowFont(const FontSpec& spec)
{
    // Registering again changes nothing: known substitutes are skipped.
    QFont::insertSubstitutions(fontFace, QStringList(standInFaces.begin(), standInFaces.end()));
    QFont font(fontFace);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setUnderline(spec.underline);
    font.setLetterSpacing(QFont::PercentageSpacing, letterSpacingPercent);
    return font;
}


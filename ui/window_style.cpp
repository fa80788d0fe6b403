#include "window_style.h"

#include <QApplication>
#include <QPalette>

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

QColor systemColour(SystemColour colour)
{
    switch (colour) {
    case SystemColour::buttonText: return QApplication::palette().color(QPalette::ButtonText);
    // Menus draw their items' text in Text; on Windows the platform puts the
    // user's menu-text colour there.
    case SystemColour::menuText: return QApplication::palette("QMenu").color(QPalette::Text);
    case SystemColour::windowText: return QApplication::palette().color(QPalette::WindowText);
    }
    return {};
}

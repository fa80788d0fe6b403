/*
 * Supplies the window's fonts and system colours, and a frame that shows which control has the
 * focus. The frame is a child widget laid over or under the contents of its control; it watches
 * the control's events to appear, vanish and follow its size, so the control needs no code for it.
 */
#include "window_style.h"

#include <QApplication>
#include <QPalette>
#include <QEvent>
#include <QRegion>
#include <QResizeEvent>

QFont windowFont(const FontSpec& wanted)
{
    // Registering again changes nothing: known substitutes are skipped.
    QFont::insertSubstitutions(fontFace, QStringList(standInFaces.begin(), standInFaces.end()));
    // The font keeps asking for fontFace; Qt turns to the substitutes only where that face is
    // missing.
    QFont font(fontFace);
    font.setPointSizeF(wanted.pointSize);
    font.setBold(wanted.bold);
    font.setUnderline(wanted.underline);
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

namespace {
constexpr int ringWidth = 2;
}

// The control becomes the parent and so deletes the ring. The highlight colour is read once, here.
FocusRing::FocusRing(QWidget* control, Stacking stacking) : QWidget(control)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    QPalette ring = palette();
    ring.setColor(QPalette::Window, control->palette().color(QPalette::Highlight));
    setPalette(ring);
    setAutoFillBackground(true);
    fitTo(control->size());
    if (stacking == Stacking::inFront)
        raise();
    else
        lower();
    // The control may already have the focus, and no FocusIn would follow.
    setVisible(control->hasFocus());
    control->installEventFilter(this);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: show(); break;
    case QEvent::FocusOut: hide(); break;
    case QEvent::Resize: fitTo(static_cast<QResizeEvent*>(event)->size()); break;
    default: break;
    }
    // The base class returns false, so the control still gets its event.
    return QWidget::eventFilter(watched, event);
}

// The ring is the control's box less its inside.
void FocusRing::fitTo(QSize size)
{
    const QRect box({0, 0}, size);
    setGeometry(box);
    // A 153 by 25 control loses its inner 149 by 21, which leaves 696 pixels.
    setMask(QRegion(box) - QRegion(box.adjusted(ringWidth, ringWidth, -ringWidth, -ringWidth)));
}

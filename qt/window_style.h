#pragma once

#include "window_layout.h"

#include <QColor>
#include <QFont>
#include <QWidget>

// The window's face at one of the layout's sizes: fontFace, or its stand-in.
QFont windowFont(const FontSpec& wanted = defaultFont);

QColor systemColour(SystemColour colour);

// A frame in the platform's highlight colour just inside the edge of a
// control, shown while the control has the focus. It lies in front of the
// control, or behind its children where it holds other controls, so that it
// shows between them.
class FocusRing : public QWidget {
    Q_OBJECT

public:
    enum class Stacking { inFront, behindChildren };

    FocusRing(QWidget* control, Stacking stacking);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitTo(QSize size);
};

#pragma once

#include "window_layout.h"

#include <QColor>
#include <QFont>

// The window's face at one of the layout's sizes: fontFace, or its stand-in.
QFont windowFont(const FontSpec& spec = defaultFont);

QColor systemColour(SystemColour colour);

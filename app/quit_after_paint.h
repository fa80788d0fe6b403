#pragma once

class QWidget;

// Where the environment asks for it (AETHERVANE_QUIT_AFTER_PAINT set), the
// program ends once the window has first been painted with its lists filled:
// for benchmarks of the start.
void quitAfterFirstPaintIfAsked(QWidget& window);

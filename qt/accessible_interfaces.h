#pragma once

class QObject;
class QWidget;

// Gives the window's controls the accessible interfaces that Qt's own do not
// give them: the browser panel reads as a panel rather than a frame, and
// Drive1 as a combo box named by what it lists (on Linux Qt names a combo box
// by its current text, whatever name it was given). Once per process, before
// any window is built.
void installAccessibleInterfaces();

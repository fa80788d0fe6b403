/*
 * Starts a clock at construction, sets one override cursor on the first tick at or past patience,
 * and restores it on destruction.
 */
#include "busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

BusyCursor::BusyCursor(std::chrono::milliseconds patience) : patience(patience)
{
    clock.start();
}

BusyCursor::~BusyCursor()
{
    if (shown)
        QGuiApplication::restoreOverrideCursor();
}

void BusyCursor::tick()
{
    if (!shown && clock.elapsed() >= patience.count()) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        shown = true;
    }
}

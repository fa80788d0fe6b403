#include "quit_after_paint.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Ends the program once the widget it watches has been painted.
class QuitAfterPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void quitAfterFirstPaintIfAsked(QWidget& window)
{
    if (!qEnvironmentVariableIsSet("AETHERVANE_QUIT_AFTER_PAINT"))
        return;
    // File1's rows are painted with the rest of the window in one pass.
    if (auto* files = window.findChild<QAbstractScrollArea*>("File1"))
        files->viewport()->installEventFilter(new QuitAfterPaint(&window));
}

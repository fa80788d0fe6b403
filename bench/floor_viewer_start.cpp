// The floor of the viewer's start: a bare Qt window with one label that quits
// once it is painted, after the floor listing of the folder given, if any.
// Without a folder it is the minimal window whose memory the viewer's is
// measured against.
#include "floor_listing.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

class QuitAfterPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const std::size_t listed = argc > 1 ? bench::floorListing(argv[1]) : 0;
    QLabel label(QString("%1 files").arg(listed));
    QuitAfterPaint quit;
    label.installEventFilter(&quit);
    label.show();
    return app.exec();
}

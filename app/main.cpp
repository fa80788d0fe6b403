#include "close_on_signal.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    closeWindowsOnTerminationSignals();
    MainWindow window;
    window.show();
    return app.exec();
}

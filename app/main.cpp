#include "close_on_signal.h"
#include "command_line.h"
#include "main_window.h"
#include "quit_after_paint.h"

#include <QApplication>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    const auto arguments = [&] { return std::vector<std::string>(argv + 1, argv + argc); };
    if (const std::optional<int> status = answerHelpOrVersion(arguments(), std::cout))
        return *status;
    QApplication app(argc, argv);
    const CommandLine commandLine = readCommandLine(arguments(), std::cerr);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    closeWindowsOnTerminationSignals();
    MainWindow window(commandLine.path);
    quitAfterFirstPaintIfAsked(window);
    window.show();
    return app.exec();
}

#include "close_on_signal.h"
#include "command_line.h"
#include "main_window.h"

#include <QApplication>

#include <algorithm>
#include <iostream>

int main(int argc, char* argv[])
{
    // Qt rewrites the entries of argv that it is given; the span sees them as they are.
    const std::span<char* const> all(argv, static_cast<std::size_t>(argc));
    if (const std::optional<int> status = answerHelpOrVersion(all.subspan(std::min<std::size_t>(1, all.size())), std::cout))
        return *status;
    const int qtGiven = qtArgumentCount(all);
    int qtArgc = qtGiven;
    QApplication app(qtArgc, argv);
    const CommandLine commandLine = readCommandLine(argumentsLeftByQt(all, qtGiven, qtArgc), std::cerr);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    closeWindowsOnTerminationSignals();
    MainWindow window(commandLine.path);
    quitAfterFirstPaintIfAsked(window);
    window.show();
    return app.exec();
}

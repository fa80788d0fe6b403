/*
 * Starts the viewer in stages: help and version are answered before Qt exists, then Qt takes its
 * options, and what is left gives the PATH.
 */
#include "close_on_signal.h"
#include "command_line.h"
#include "main_window.h"
#include "qt_arguments.h"
#include "quit_after_paint.h"

#include <QApplication>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // Qt rewrites the entries of argv that it is given; the span sees them as they are.
    const std::span<char* const> all(argv, static_cast<std::size_t>(argc));
    if (const std::optional<int> status =
            answerHelpOrVersion(std::vector<std::string>(all.begin() + std::min<std::size_t>(1, all.size()), all.end()),
                                std::cout))
        return *status;
    // Kept apart from qtArgc, which QApplication lowers through its reference; argumentsLeftByQt
    // needs both counts.
    const int qtGiven = qtArgumentCount(all);
    int qtArgc = qtGiven;
    QApplication app(qtArgc, argv);
    const CommandLine commandLine = readCommandLine(argumentsLeftByQt(all, qtGiven, qtArgc), std::cerr);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    closeWindowsOnTerminationSignals();
    MainWindow window(commandLine.path);
    // Installed before show(), so the first paint cannot be missed.
    quitAfterFirstPaintIfAsked(window);
    window.show();
    return app.exec();
}

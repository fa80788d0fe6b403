#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

class QWidget;

// aethervane-viewer [--help | --version | [--] PATH]

// Prints the help or the version on out when the arguments after the
// program's name ask for one, and gives the exit status. Answered before Qt
// starts, so that it works without a display.
std::optional<int> answerHelpOrVersion(std::span<char* const> arguments, std::ostream& out);

struct CommandLine {
    std::optional<std::string> path;  // exactly the bytes given
    std::optional<int> exitStatus;    // set on a usage error: the program ends at once
};

// Reads the arguments after the program's name once QApplication has taken
// Qt's own options (-platform, -style, ...) out of them; prints a usage error
// on error.
CommandLine readCommandLine(std::span<char* const> arguments, std::ostream& error);

// Where the environment asks for it (AETHERVANE_QUIT_AFTER_PAINT set), the
// program ends once the window has first been painted with its lists filled:
// for benchmarks of the start.
void quitAfterFirstPaintIfAsked(QWidget& window);

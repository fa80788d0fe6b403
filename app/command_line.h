#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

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

// QApplication takes its own options (-platform, -style, -reverse, ...) out of
// the arguments it is given, wherever they stand. It is given the program's
// name and the arguments before "--" only, so that nothing after "--" is taken
// for one: the count of those entries of argv, argc for QApplication.
int qtArgumentCount(std::span<char* const> argv);

// The arguments after the program's name that are left to the viewer once Qt
// has started on the first qtGiven entries of argv and kept qtKept of them:
// those it kept, then argv's entries from qtGiven on ("--" and what follows).
std::vector<char*> argumentsLeftByQt(std::span<char* const> argv, int qtGiven, int qtKept);

// Reads the arguments after the program's name once QApplication has taken
// Qt's own options out of them; prints a usage error on error.
CommandLine readCommandLine(std::span<char* const> arguments, std::ostream& error);

// Where the environment asks for it (AETHERVANE_QUIT_AFTER_PAINT set), the
// program ends once the window has first been painted with its lists filled:
// for benchmarks of the start.
void quitAfterFirstPaintIfAsked(QWidget& window);

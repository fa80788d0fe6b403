#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

// aethervane-viewer [--help | --version | [--] PATH], for every window.

// Prints the help or the version on out when the arguments after the
// program's name ask for one, and gives the exit status. Answered before any
// window starts, so that it works without a display.
std::optional<int> answerHelpOrVersion(std::span<const std::string> arguments, std::ostream& out);

struct CommandLine {
    std::optional<std::string> path;  // exactly the bytes given
    std::optional<int> exitStatus;    // set on a usage error: the program ends at once
};

// Reads the arguments after the program's name (for the Qt window, once
// QApplication has taken Qt's own options, -platform, -style, ..., out of
// them); prints a usage error on error.
CommandLine readCommandLine(std::span<const std::string> arguments, std::ostream& error);

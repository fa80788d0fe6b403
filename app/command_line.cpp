/*
 * Two passes over the same arguments: one looks only for a help or version request, the other
 * settles on a PATH or a usage error. Both stop reading options at the first "--". Neither ends
 * the program; the status goes back to the caller.
 */
#include "command_line.h"

#include "version.h"

#include <string_view>

namespace {

constexpr std::string_view help =
    "Usage: aethervane-viewer [PATH]\n"
    "Shows what an Aethervane plane file holds.\n"
    "\n"
    "PATH is a folder to browse, or a plane file to show with its folder.\n"
    "Without PATH the viewer starts in the current folder.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

}  // namespace

std::optional<int> answerHelpOrVersion(std::span<const std::string> arguments, std::ostream& out)
{
    for (const std::string_view argument : arguments) {
        if (argument == "--")
            break;
        // The first match wins, and other words are passed over: "-x --help" still prints the
        // help.
        if (argument == "--help") {
            out << help;
            return 0;
        }
        if (argument == "--version") {
            out << "aethervane-viewer " << programVersionText << '\n';
            return 0;
        }
    }
    return std::nullopt;
}

CommandLine readCommandLine(std::span<const std::string> arguments, std::ostream& error)
{
    CommandLine line;
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
        // Only the first "--" is dropped; a second one becomes the PATH. Below, the size test lets
        // a lone "-" through as a PATH.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            error << "aethervane-viewer: unknown option " << argument << "\nTry aethervane-viewer --help\n";
            return {std::nullopt, 2};
        } else if (line.path) {
            error << "aethervane-viewer: one PATH at most\nTry aethervane-viewer --help\n";
            return {std::nullopt, 2};
        } else {
            line.path = std::string(argument);
        }
    }
    return line;
}

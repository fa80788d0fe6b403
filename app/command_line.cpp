#include "command_line.h"

#include "version.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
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

std::optional<int> answerHelpOrVersion(std::span<char* const> arguments, std::ostream& out)
{
    for (const std::string_view argument : arguments) {
        if (argument == "--")
            break;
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

int qtArgumentCount(std::span<char* const> argv)
{
    const auto end = std::ranges::find(argv, std::string_view("--"), [](const char* argument) { return argument; });
    return static_cast<int>(end - argv.begin());
}

std::vector<char*> argumentsLeftByQt(std::span<char* const> argv, int qtGiven, int qtKept)
{
    std::vector<char*> arguments(argv.begin() + std::min(qtKept, 1), argv.begin() + qtKept);
    arguments.insert(arguments.end(), argv.begin() + qtGiven, argv.end());
    return arguments;
}

CommandLine readCommandLine(std::span<char* const> arguments, std::ostream& error)
{
    CommandLine line;
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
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

void quitAfterFirstPaintIfAsked(QWidget& window)
{
    if (!qEnvironmentVariableIsSet("AETHERVANE_QUIT_AFTER_PAINT"))
        return;
    // File1's rows are painted with the rest of the window in one pass.
    if (auto* files = window.findChild<QAbstractScrollArea*>("File1"))
        files->viewport()->installEventFilter(new QuitAfterPaint(&window));
}

#include "command_line.h"
#include "qt_arguments.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Qt is given the program's name and the arguments before the first "--" only.
TEST(ViewerCommandLine, QtIsGivenTheArgumentsBeforeTheEnd)
{
    const struct {
        std::vector<std::string> argv;
        int qtCount;
    } cases[] = {
        {{}, 0},
        {{"aethervane-viewer"}, 1},
        {{"aethervane-viewer", "-reverse", "x.pln"}, 3},
        {{"aethervane-viewer", "--", "-reverse"}, 1},
        {{"aethervane-viewer", "-reverse", "--", "--"}, 2},
    };
    for (auto row : cases) {
        std::vector<char*> argv;
        for (std::string& argument : row.argv)
            argv.push_back(argument.data());
        EXPECT_EQ(row.qtCount, qtArgumentCount(argv)) << row.argv.size();
    }
}

// Qt takes its own options before "--" (here -platform and -reverse) and none
// after it: there, "-reverse", "-style=fusion" or "-platform" is the PATH.
TEST(ViewerCommandLine, QtOptionsAfterTheEndArePaths)
{
    for (std::string path : {"-reverse", "-style=fusion", "-platform"}) {
        std::vector<std::string> arguments{"aethervane-viewer", "-platform", "offscreen", "-reverse", "--", path};
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const std::span<char* const> all(argv.data(), arguments.size());
        const int qtGiven = qtArgumentCount(all);
        int qtArgc = qtGiven;
        const QApplication app(qtArgc, argv.data());
        EXPECT_EQ(Qt::RightToLeft, QGuiApplication::layoutDirection());
        EXPECT_EQ(1, qtArgc);
        std::ostringstream error;
        const CommandLine line = readCommandLine(argumentsLeftByQt(all, qtGiven, qtArgc), error);
        EXPECT_EQ(path, line.path);
        EXPECT_FALSE(line.exitStatus) << error.str();
    }
}

}  // namespace

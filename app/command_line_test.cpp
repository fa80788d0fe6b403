#include "command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

struct Parsed {
    std::optional<int> answered;  // answerHelpOrVersion's status
    CommandLine line;
    std::string out, error;
};

Parsed parse(const std::vector<std::string>& arguments)
{
    std::ostringstream out, error;
    Parsed result;
    result.answered = answerHelpOrVersion(arguments, out);
    if (!result.answered)
        result.line = readCommandLine(arguments, error);
    result.out = out.str();
    result.error = error.str();
    return result;
}

// --version prints the program and its version and ends with status 0.
TEST(ViewerCommandLine, VersionPrintsAndEnds)
{
    const Parsed result = parse({"--version"});
    EXPECT_EQ(0, result.answered);
    EXPECT_EQ("aethervane-viewer 1.0.3\n", result.out);
}

// --help prints the usage and ends with status 0, wherever it stands before "--".
TEST(ViewerCommandLine, HelpPrintsAndEnds)
{
    const Parsed result = parse({"x.pln", "--help"});
    EXPECT_EQ(0, result.answered);
    EXPECT_TRUE(result.out.starts_with("Usage: aethervane-viewer [PATH]\n")) << result.out;
}

// PATH is kept as the exact bytes given; without it there is none; after "--" anything is PATH.
TEST(ViewerCommandLine, PathKeepsItsBytes)
{
    const struct {
        std::vector<std::string> arguments;
        std::optional<std::string> path;
    } cases[] = {
        {{}, std::nullopt},
        {{"D\xff/x.pln"}, "D\xff/x.pln"},
        {{"-"}, "-"},
        {{"--", "--help"}, "--help"},
        {{"--", "-x"}, "-x"},
    };
    for (const auto& row : cases) {
        const Parsed result = parse(row.arguments);
        EXPECT_FALSE(result.answered);
        EXPECT_FALSE(result.line.exitStatus);
        EXPECT_EQ(row.path, result.line.path);
    }
}

// An unknown option or a second PATH is a usage error: status 2 and a line on standard error.
TEST(ViewerCommandLine, UsageErrorsEndWithStatus2)
{
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"-x"}, {"--fast"}, {"a", "b"}}) {
        const Parsed result = parse(arguments);
        EXPECT_EQ(2, result.line.exitStatus) << arguments.front();
        EXPECT_TRUE(result.error.starts_with("aethervane-viewer: ")) << result.error;
        EXPECT_EQ("", result.out);
    }
}

}  // namespace

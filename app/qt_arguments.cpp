/*
 * Splits argv at the first "--" before Qt starts and joins the remains afterwards.
 */
#include "qt_arguments.h"

#include <algorithm>
#include <string_view>

int qtArgumentCount(std::span<char* const> argv)
{
    const auto end = std::ranges::find(argv, std::string_view("--"), [](const char* argument) { return argument; });
    return static_cast<int>(end - argv.begin());
}

std::vector<std::string> argumentsLeftByQt(std::span<char* const> argv, int qtGiven, int qtKept)
{
    // The min skips the program's name, yet leaves the range empty when qtKept is 0.
    std::vector<std::string> arguments(argv.begin() + std::min(qtKept, 1), argv.begin() + qtKept);
    arguments.insert(arguments.end(), argv.begin() + qtGiven, argv.end());
    return arguments;
}

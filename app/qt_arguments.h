#pragma once

#include <span>
#include <string>
#include <vector>

// QApplication takes its own options (-platform, -style, -reverse, ...) out of
// the arguments it is given, wherever they stand. It is given the program's
// name and the arguments before "--" only, so that nothing after "--" is taken
// for one: the count of those entries of argv, argc for QApplication.
int qtArgumentCount(std::span<char* const> argv);

// The arguments after the program's name that are left to the viewer once Qt
// has started on the first qtGiven entries of argv and kept qtKept of them:
// those it kept, then argv's entries from qtGiven on ("--" and what follows).
std::vector<std::string> argumentsLeftByQt(std::span<char* const> argv, int qtGiven, int qtKept);

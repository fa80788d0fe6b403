#pragma once

// Measures a contender against its floor side by side: the two alternate round
// by round, so that both see the same machine, and the ratio of each round's
// pair is kept. Prints the median ratio and its spread.

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct Measure {
    double seconds = 0;
    double peakKiB = 0;  // peak resident memory, for a measured process
};

struct Spread {
    double median = 0, low = 0, high = 0;  // median, lowest and highest of the rounds
};

inline Spread spreadOf(std::vector<double> values)
{
    std::ranges::sort(values);
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

// Runs a function once and measures its wall time.
inline Measure timeOf(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0};
}

// Runs a program with its output to /dev/null and measures its wall time and
// peak memory. Returns a negative time when it does not exit with status 0.
inline Measure runProgram(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    rusage usage{};
    if (spawned == 0)
        wait4(pid, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool ok = spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return {ok ? seconds : -1, static_cast<double>(usage.ru_maxrss)};
}

// Alternates contender and floor for rounds rounds (after one warm-up pair)
// and gives the spread of the ratios contender / floor of what pick takes.
inline Spread alternate(int rounds, const std::function<Measure()>& contender, const std::function<Measure()>& floor,
                        double (*pick)(const Measure&) = [](const Measure& m) { return m.seconds; })
{
    contender();
    floor();
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const Measure a = round % 2 ? floor() : contender();
        const Measure b = round % 2 ? contender() : floor();
        const Measure& c = round % 2 ? b : a;
        const Measure& f = round % 2 ? a : b;
        ratios.push_back(pick(c) / pick(f));
    }
    return spreadOf(ratios);
}

inline void printRatio(const char* what, const Spread& ratio, const char* goal)
{
    std::printf("%-72s %.2f (%.2f-%.2f)  goal %s\n", what, ratio.median, ratio.low, ratio.high, goal);
    std::fflush(stdout);
}

}  // namespace bench

#pragma once

// Measures a contender against its floor side by side: the two alternate round
// by round, so that both see the same machine, and the ratio of each round's
// pair is kept. Prints the median ratio and its spread.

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

// Runs a program through peak_memory (PEAK_MEMORY_PROGRAM), its output to
// /dev/null, and gives the wall time and the peak memory that peak_memory
// measured: the program's own, not this process's carried over. The time is
// negative when the program does not exit with status 0.
inline Measure runProgram(const std::vector<std::string>& command)
{
    std::vector<char*> argv{const_cast<char*>(PEAK_MEMORY_PROGRAM)};
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        return {-1, 0};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string report;
    char buffer[64];
    for (ssize_t got = 0; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(got));
    close(output[0]);
    int status = -1;
    if (spawned == 0)
        waitpid(pid, &status, 0);
    Measure measure;
    const bool ok = spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                    std::sscanf(report.c_str(), "%lf %lf", &measure.seconds, &measure.peakKiB) == 2;
    return ok ? measure : Measure{-1, 0};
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

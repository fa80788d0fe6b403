// peak_memory PROGRAM [ARGUMENT...]: runs the program, its output to
// /dev/null, and prints its wall time and its peak resident memory as
// "SECONDS KIB"; exits with the program's status. Linux keeps a process's
// peak across exec, and a child starts with its parent's (posix_spawn's child
// shares the parent's memory until the exec, fork's copies it): a program
// started from a big benchmark would begin with the benchmark's peak as its
// own. Forked from this small process instead, it shows only its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 2)
        return 2;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return 1;
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("%.6f %ld\n", seconds.count(), usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// peak_memory PROGRAM [ARGUMENT...]: runs the program, its output to
// /dev/null, and prints its peak resident memory in KiB. Linux keeps a
// process's peak across exec, so a program that posix_spawn starts from a big
// benchmark begins with the benchmark's peak as its own; started by fork from
// this small process instead, it shows only its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 2)
        return 2;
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
    std::printf("%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

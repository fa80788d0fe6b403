#pragma once

// A viewer's window on an X display as a user sees it: found by its process,
// File1's pixels read back from the display, and the process's CPU time. No
// X header shows here, as their macros clash with Qt's names.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace bench {

// The X display that DISPLAY names, open while this lives.
class XDisplay {
public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool isOpen() const { return display != nullptr; }
    void* handle() const { return display; }

private:
    void* display;
};

class ShownWindow {
public:
    using Clock = std::chrono::steady_clock;

    ShownWindow(const XDisplay& display, pid_t pid) : display(display.handle()), pid(pid) {}

    // Looks for the process's window, shown and at its full size, until patience runs out.
    bool find(std::chrono::seconds patience);
    void moveTo(int x, int y);
    // File1 as it stands on the display.
    std::vector<std::uint32_t> fileList() const;
    // Waits until File1 has shown no change for quiet, after at least one
    // change where one is awaited, and gives the time it last changed.
    Clock::time_point settle(Clock::time_point since, bool awaitChange, Clock::duration quiet,
                             Clock::duration patience = std::chrono::seconds(30)) const;
    // The CPU time that every thread of the process has taken, in nanoseconds.
    std::uint64_t cpuNanoseconds() const;

private:
    unsigned long search(unsigned long parent) const;
    bool isViewersWindow(unsigned long candidate) const;

    void* display;
    pid_t pid;
    unsigned long window = 0;
};

}  // namespace bench

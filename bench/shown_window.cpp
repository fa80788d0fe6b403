/*
 * Locates one process's window by walking the X window tree, reads back a fixed rectangle of its
 * pixels and samples the process's CPU time. find has to succeed before moveTo, fileList or
 * settle, since these work on the window id it stores, while cpuNanoseconds needs only the pid.
 * settle turns repeated fileList reads into a time by comparing whole pictures.
 */
#include "shown_window.h"

#include "window_layout.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace bench {

namespace {

Display* xDisplay(void* handle)
{
    return static_cast<Display*>(handle);
}

}  // namespace

// A failed open leaves null, which isOpen reports and the destructor skips.
XDisplay::XDisplay() : display(XOpenDisplay(nullptr)) {}

XDisplay::~XDisplay()
{
    if (display)
        XCloseDisplay(xDisplay(display));
}

bool ShownWindow::find(std::chrono::seconds patience)
{
    const Clock::time_point end = Clock::now() + patience;
    while (Clock::now() < end) {
        // Each pass starts again at the root, as the window may be created, mapped or resized
        // between passes.
        window = search(DefaultRootWindow(xDisplay(display)));
        if (window != None)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void ShownWindow::moveTo(int x, int y)
{
    XMoveWindow(xDisplay(display), window, x, y);
    // XMoveWindow only queues the request; XSync sends it and waits until the server has processed
    // it. False keeps queued events.
    XSync(xDisplay(display), False);
}

// File1's box lies below the menu bar, which takes what the window has above
// the client area's height.
std::vector<std::uint32_t> ShownWindow::fileList() const
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(xDisplay(display), window, &attributes);
    const int menu = attributes.height - pixels(clientHeight);
    const int x = pixels(panelBox.left) + pixels(fileListBox.left);
    const int y = menu + pixels(panelBox.top) + pixels(fileListBox.top);
    const int width = pixels(fileListBox.width), height = pixels(fileListBox.height);
    std::vector<std::uint32_t> shown;
    // XGetImage needs a viewable window with the rectangle wholly on the screen. A null image
    // gives an empty vector.
    XImage* image = XGetImage(xDisplay(display), window, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return shown;
    shown.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            shown.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row)));
    XDestroyImage(image);
    return shown;
}

// Gives the time of the last differing read, so the quiet wait is not counted: a change seen at 40
// ms with 300 ms of quiet returns 40 ms, at about 340 ms. With no change, since comes back.
ShownWindow::Clock::time_point ShownWindow::settle(Clock::time_point since, bool awaitChange, Clock::duration quiet,
                                                   Clock::duration patience) const
{
    std::vector<std::uint32_t> shown = fileList();
    Clock::time_point changed = since;
    bool anyChange = false;
    for (Clock::time_point now = Clock::now(); now - since < patience; now = Clock::now()) {
        if ((anyChange || !awaitChange) && now - changed >= quiet)
            break;
        std::vector<std::uint32_t> next = fileList();
        if (next != shown) {
            changed = Clock::now();
            anyChange = true;
            shown = std::move(next);
        }
    }
    return changed;
}

std::uint64_t ShownWindow::cpuNanoseconds() const
{
    std::uint64_t total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::uint64_t onCpu = 0;
        // The first number in schedstat is the thread's time on the CPU in nanoseconds. A thread
        // that ends before its file opens adds 0.
        std::ifstream(task.path() / "schedstat") >> onCpu;
        total += onCpu;
    }
    return total;
}

// The process's top-level window, mapped and at the window's size.
unsigned long ShownWindow::search(unsigned long parent) const
{
    Window root = None, up = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(xDisplay(display), parent, &root, &up, &children, &count))
        return None;
    Window found = None;
    // Goes depth first, as a window manager may have put the window inside a frame of its own.
    for (unsigned i = 0; i < count && found == None; ++i)
        found = isViewersWindow(children[i]) ? children[i] : search(children[i]);
    if (children)
        XFree(children);
    return found;
}

bool ShownWindow::isViewersWindow(unsigned long candidate) const
{
    Display* x = xDisplay(display);
    // True asks for an existing atom only: if nobody has interned the name, no window can carry
    // the property.
    const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", True);
    if (pidAtom == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, candidate, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) !=
            Success ||
        !data)
        return false;
    // Xlib hands over 32-bit items as longs, even where a long has 64 bits.
    const bool ours = items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
    XFree(data);
    XWindowAttributes attributes{};
    return ours && XGetWindowAttributes(x, candidate, &attributes) && attributes.map_state == IsViewable &&
           attributes.width == pixels(clientWidth);
}

}  // namespace bench

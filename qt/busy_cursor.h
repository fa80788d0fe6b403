#pragma once

#include <QElapsedTimer>

#include <chrono>

// Work on the user-interface thread that may take a while: once it has gone on
// for longer than patience, the wait cursor shows until the work ends, so that
// the window never looks frozen without a sign.
class BusyCursor {
public:
    explicit BusyCursor(std::chrono::milliseconds patience = std::chrono::milliseconds(100));
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Called by the work now and then.
    void tick();

private:
    QElapsedTimer clock;
    std::chrono::milliseconds patience;
    bool shown = false;
};

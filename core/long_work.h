#pragma once

#include "viewer_view.h"

#include <chrono>

// Work on the window's thread that may take a while: once it has gone on for
// longer than its patience, the wait cursor shows until the work ends, so that
// the window never looks frozen without a sign.
class LongWork {
public:
    explicit LongWork(ViewerView& view, std::chrono::milliseconds patience = std::chrono::milliseconds(100))
        : view(view), patience(patience)
    {
    }
    ~LongWork()
    {
        if (shown)
            view.showWaitCursor(false);
    }
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // Called by the work now and then.
    void tick()
    {
        if (!shown && std::chrono::steady_clock::now() - started >= patience) {
            view.showWaitCursor(true);
            shown = true;
        }
    }

private:
    ViewerView& view;
    std::chrono::milliseconds patience;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    bool shown = false;
};

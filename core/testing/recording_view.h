#pragma once

#include "viewer.h"

#include <functional>
#include <string>
#include <vector>

// A window for the viewer that shows nothing: it answers the viewer's
// questions as a test tells it and keeps what it was asked and warned.
class RecordingView : public ViewerView {
public:
    void showFiles(bool) override { ++filesShown; }
    void showFileSelection() override {}
    void showFolders(bool) override {}
    void showDrive() override {}
    void showSheet() override {}
    void showWaitCursor(bool shown) override { waitCursor.push_back(shown); }

    bool askYesNo(const std::string& text) override
    {
        questions.push_back(text);
        if (whileAsking)
            whileAsking();
        return answer;
    }
    void warn(const std::string& text) override { warnings.push_back(text); }

    void waitOn(std::intptr_t handle) override { waitHandle = handle; }
    void wakeAfter(std::chrono::milliseconds delay) override { wakeDelay = delay; }

    bool answer = false;
    std::function<void()> whileAsking;  // what happens while the question is open
    std::vector<std::string> questions;
    std::vector<std::string> warnings;
    std::vector<bool> waitCursor;
    int filesShown = 0;
    std::intptr_t waitHandle = -1;
    std::chrono::milliseconds wakeDelay{};
};

#pragma once

#include "viewer.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// A window for the viewer that shows nothing: it answers the viewer's
// questions as a test tells it and keeps what it was asked and warned.
class RecordingView : public ViewerView {
public:
    // One row added to or removed from a list, as the viewer told it.
    struct RowChange {
        enum Kind { fileAdded, fileRemoved, folderAdded, folderRemoved } kind;
        std::size_t row;
        bool operator==(const RowChange&) const = default;
        friend void PrintTo(const RowChange& change, std::ostream* out)
        {
            constexpr const char* kinds[] = {"fileAdded", "fileRemoved", "folderAdded", "folderRemoved"};
            *out << kinds[change.kind] << ' ' << change.row;
        }
    };

    void showFiles(bool) override { ++filesShown; }
    void showFileSelection() override {}
    void showFileAdded(std::size_t row) override { rowChanges.push_back({RowChange::fileAdded, row}); }
    void showFileRemoved(std::size_t row) override { rowChanges.push_back({RowChange::fileRemoved, row}); }
    void showFolders(bool) override {}
    void showFolderAdded(std::size_t row) override { rowChanges.push_back({RowChange::folderAdded, row}); }
    void showFolderRemoved(std::size_t row) override { rowChanges.push_back({RowChange::folderRemoved, row}); }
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
    int filesShown = 0;  // File1 shown all anew
    std::vector<RowChange> rowChanges;
    std::intptr_t waitHandle = -1;
    std::chrono::milliseconds wakeDelay{};
};

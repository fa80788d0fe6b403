#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

// What a window does for the viewer: it shows the viewer's state when told
// that a part of it changed, asks and warns in modal boxes, and serves the
// viewer's waits from its event loop. Every call comes on the window's thread,
// and the view reads what to show from the Viewer.
class ViewerView {
public:
    virtual ~ViewerView() = default;

    // File1's folder, rows and selection, all anew: another folder, or
    // (sameFolder) the same one read anew, whose scrolling stays.
    virtual void showFiles(bool sameFolder) = 0;
    // The viewer itself selected a row, or none (not a Click: nothing is decoded).
    virtual void showFileSelection() = 0;
    // A row came into File1 at row: the rows from there on are one further
    // down. The selection stays on its file, nothing is decoded, and the
    // rows in view stay in view where they can.
    virtual void showFileAdded(std::size_t row) = 0;
    // File1's row went: the rows after it are one further up. Where it was
    // the selected one, nothing is selected any more.
    virtual void showFileRemoved(std::size_t row) = 0;
    // Dir1's rows and its current row, likewise.
    virtual void showFolders(bool sameFolder) = 0;
    // A row came into Dir1, or went, at row (counted from the root's row);
    // Dir1's current row is the viewer's folderCursor() again.
    virtual void showFolderAdded(std::size_t row) = 0;
    virtual void showFolderRemoved(std::size_t row) = 0;
    // Drive1's current entry.
    virtual void showDrive() = 0;
    // The sheet's texts and their tooltips.
    virtual void showSheet() = 0;
    // Work on the window's thread has gone on long enough for the wait cursor
    // to show (true), or has ended (false).
    virtual void showWaitCursor(bool shown) = 0;

    // Modal boxes over the window, with the application's title and plain
    // text. The question has Yes and No, Yes the default, and no icon; it
    // gives true for Yes. The warning has OK.
    virtual bool askYesNo(const std::string& text) = 0;
    virtual void warn(const std::string& text) = 0;

    // From now on, calls Viewer::takeFolderChanges whenever handle (a
    // descriptor to read, on Windows an event) is ready; -1: wait on nothing.
    virtual void waitOn(std::intptr_t handle) = 0;
    // Calls Viewer::wake once, after delay; a later call replaces it.
    virtual void wakeAfter(std::chrono::milliseconds delay) = 0;
};

#pragma once

#include "viewer.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

// The browser panel's lists, Windows' own controls showing the viewer's rows
// and passing it what the user does with them. Each takes the notifications
// that its control sends to the panel.

// File1: an owner-data list view, which asks for the text of the rows it
// shows only, so that a folder of a million files fills at once. Selecting a
// row by mouse or keyboard decodes it, and so do every click on the row
// already selected and Enter; a typed prefix selects the next row that
// starts with it.
class FileList {
public:
    FileList(HWND panel, int id, Viewer& viewer);

    HWND handle() const { return list; }
    // Shows the viewer's rows and selection anew; for the same folder read
    // anew the scrolling stays.
    void showFiles(bool sameFolder);
    // Shows the viewer's selection, which decodes nothing.
    void showSelection();
    // A row came in at row (shift 1) or went (-1): the owner-data list takes
    // the new count and draws the rows from there on anew, the rows in sight
    // stay in sight, and the selection stays on its file.
    void showRowChange(std::size_t row, int shift);
    // The one column takes the list's whole width.
    void fitColumn();
    LRESULT notify(NMHDR& header);

private:
    HWND list;
    Viewer& viewer;
    bool showing = false;
    bool selectedByPress = false;  // the press of the click now ending changed the selection
    std::wstring rowText;          // the text lent to the list for one row
};

// Dir1: a tree view of the folders from the root down to the one shown, each
// open, then its subfolders, with the system's folder icons. A double click
// or Enter opens a row; moving the selection moves only the viewer's cursor.
class FolderList {
public:
    FolderList(HWND panel, int id, Viewer& viewer);
    ~FolderList();

    HWND handle() const { return tree; }
    void showFolders(bool sameFolder);
    // The icons and the indent at the window's DPI.
    void scaleTo(UINT dotsPerInch);
    LRESULT notify(NMHDR& header);

private:
    void openSelected();

    HWND tree;
    Viewer& viewer;
    HIMAGELIST icons = nullptr;
    bool showing = false;
    std::wstring rowText;
};

// Drive1: a drop-down list of the drives, each with its label. Picking
// another drive opens its current folder.
class DriveList {
public:
    DriveList(HWND panel, int id, Viewer& viewer);

    HWND handle() const { return box; }
    void showDrive();
    // The closed box's height, in pixels.
    void fitHeight(int height);
    // A WM_COMMAND notification from the box.
    void command(WORD code);

private:
    HWND box;
    Viewer& viewer;
};

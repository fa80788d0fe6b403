#pragma once

#include "accessible_control.h"
#include "browser_lists.h"
#include "viewer.h"
#include "window_fonts.h"

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

// frmMain: the plane sheet in labels on the left, the browser panel on the
// right, showing the viewer and passing it the user's events. Every text is
// a standard window of its own, which WM_GETTEXT and WM_GETFONT answer; the
// focusable controls and the value labels read to a screen reader (MSAA) as
// the core's accessible texts say.
class MainWindow : private ViewerView {
public:
    // The controls' ids: the labels' follow their row of the layout's table.
    enum ControlId : int {
        panelId = 10,
        fileListId,
        folderListId,
        driveListId,
        exitButtonId,
        firstLabelId = 100,
    };
    enum MenuCommand : UINT { exitCommand = 1, copyCommand };

    // Starts the viewer in startPath (see Viewer::start) and shows the window.
    explicit MainWindow(const std::optional<std::string>& startPath);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND handle() const { return window; }
    HWND control(int id) const { return GetDlgItem(id >= firstLabelId || id == panelId ? window : panel, id); }
    Viewer& viewer() { return core; }

    // Handles messages and folder changes until the window has closed; gives the exit status.
    int run();
    // Handles what is waiting now, without waiting; false once the window has closed.
    bool handleWaiting();

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK panelProcedure(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void buildSheet();
    void buildPanel();
    void makeControlsAccessible();
    void buildToolTips();
    void scaleTo(UINT dotsPerInch);
    void placeWindow(const RECT* suggested);

    // Key preview and the window's own keys; true where the message is used up.
    bool preview(const MSG& message);
    void moveFocus(bool forward);
    void copySheet();

    void onPaint();
    LRESULT onColour(HWND control, HDC context);
    LRESULT onNotify(NMHDR& header);
    void onCommand(WORD id, WORD code);
    void onContextMenu(HWND source, POINT place);
    void onDropFiles(HDROP drop);
    void onDpiChanged(UINT dotsPerInch, const RECT& suggested);
    void onActivate(bool active);

    void showFiles(bool sameFolder) override;
    void showFileSelection() override;
    void showFileAdded(std::size_t row) override;
    void showFileRemoved(std::size_t row) override;
    void showFolders(bool sameFolder) override;
    void showFolderAdded(std::size_t row) override;
    void showFolderRemoved(std::size_t row) override;
    void showDrive() override;
    void showSheet() override;
    void showSheetTexts();
    void tellPlane();
    void showWaitCursor(bool shown) override;
    bool askYesNo(const std::string& text) override;
    void warn(const std::string& text) override;
    void waitOn(std::intptr_t handle) override;
    void wakeAfter(std::chrono::milliseconds delay) override;

    ComApartment apartment;
    Viewer core;
    HWND window = nullptr;
    HWND panel = nullptr;
    HWND exitButton = nullptr;
    HWND toolTips = nullptr;
    std::array<HWND, 45> labels{};
    std::array<std::shared_ptr<AccessibleText>, 45> labelTexts{};  // the value labels' only
    std::shared_ptr<AccessibleText> fileListText;
    std::unique_ptr<FileList> files;
    std::unique_ptr<FolderList> folders;
    std::unique_ptr<DriveList> drives;
    UINT dotsPerInch = 96;
    std::unique_ptr<WindowFonts> fonts;
    HBRUSH listBrush = nullptr;
    HANDLE changes = nullptr;   // the folder watch's event, or none
    HWND focusBefore = nullptr;  // the control that had the focus when the window was left
    bool waiting = false;        // the wait cursor shows
    bool planeToTell = false;    // File1's description waits to be told
    std::wstring toolTipText;    // the text lent to the tooltip shown
    std::optional<std::string> droppedPath;
    wchar_t typedHighHalf = 0;   // the first half of a character typed as a surrogate pair
};

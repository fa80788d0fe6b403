#pragma once

#include <windows.h>

#include <optional>
#include <string>

// frmMain: the plane sheet in labels on the left, the browser panel on the
// right, showing the viewer and passing it the user's events.
class MainWindow {
public:
    explicit MainWindow(const std::optional<std::string>& startPath);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND handle() const { return window; }
    // Handles messages until the window is closed; gives the exit status.
    int run();

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window = nullptr;
};

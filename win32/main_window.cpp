#include "main_window.h"

#include "resource_ids.h"
#include "window_layout.h"
#include "window_title.h"

#include <commctrl.h>

namespace {

constexpr wchar_t windowClass[] = L"AethervaneViewer";
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;

enum MenuCommand : UINT { exitCommand = 100 };

}  // namespace

MainWindow::MainWindow(const std::optional<std::string>&)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = procedure;
    type.hInstance = instance;
    type.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_VIEWER));
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    type.lpszClassName = windowClass;
    RegisterClassExW(&type);

    HMENU fileMenu = CreatePopupMenu();
    AppendMenuW(fileMenu, MF_STRING, exitCommand, L"Exit");
    HMENU menuBar = CreateMenu();
    AppendMenuW(menuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(fileMenu), L"File");

    const UINT dpi = GetDpiForSystem();
    RECT frame{0, 0, pixels(clientWidth), pixels(clientHeight)};
    AdjustWindowRectExForDpi(&frame, windowStyle, TRUE, 0, dpi);
    window = CreateWindowExW(0, windowClass, L"Aethervane Plane Viewer", windowStyle,
                             pixels(clientLeftOnScreen) + frame.left, pixels(clientTopOnScreen) + frame.top,
                             frame.right - frame.left, frame.bottom - frame.top, nullptr, menuBar, instance, this);
}

MainWindow::~MainWindow()
{
    if (window)
        DestroyWindow(window);
}

int MainWindow::run()
{
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

LRESULT CALLBACK MainWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handleMessage(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == exitCommand)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        window = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

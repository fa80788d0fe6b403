#include "main_window.h"

#include "accessible_texts.h"
#include "modal_box.h"
#include "resource_ids.h"
#include "version.h"
#include "wide_text.h"
#include "window_layout.h"
#include "window_title.h"

#include <commctrl.h>
#include <oleacc.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

constexpr wchar_t windowClass[] = L"AethervaneViewer";
constexpr wchar_t panelClass[] = L"AethervanePanel";
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;

constexpr UINT_PTR wakeTimer = 1;
// Posted to the window: it has shown for the first time; a dropped path waits to be opened.
constexpr UINT shownMessage = WM_APP + 1;
constexpr UINT openDroppedMessage = WM_APP + 2;
// Posted to the window after a decode: File1 tells the plane.
constexpr UINT tellPlaneMessage = WM_APP + 3;

// The controls that take the focus, by their names in the core's table of
// accessible texts, each with the role that Windows' own accessible objects
// give it (Wine's give every window ROLE_SYSTEM_CLIENT) and a pane for the panel.
struct FocusableControl {
    const char* name;
    int id;
    LONG role;
};
constexpr std::array<FocusableControl, 5> focusableControls{{
    {"Pic1", MainWindow::panelId, ROLE_SYSTEM_PANE},
    {"File1", MainWindow::fileListId, ROLE_SYSTEM_LIST},
    {"Dir1", MainWindow::folderListId, ROLE_SYSTEM_OUTLINE},
    {"Drive1", MainWindow::driveListId, ROLE_SYSTEM_COMBOBOX},
    {"Command1", MainWindow::exitButtonId, ROLE_SYSTEM_PUSHBUTTON},
}};

COLORREF colourRef(Argb colour)
{
    return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

int systemColourIndex(SystemColour colour)
{
    switch (colour) {
    case SystemColour::buttonText: return COLOR_BTNTEXT;
    case SystemColour::menuText: return COLOR_MENUTEXT;
    case SystemColour::windowText: return COLOR_WINDOWTEXT;
    }
    return COLOR_WINDOWTEXT;
}

RECT boxAt(const BoxSpec& box, UINT dotsPerInch)
{
    const int dpi = static_cast<int>(dotsPerInch);
    const int left = pixels(box.left, dpi), top = pixels(box.top, dpi);
    return {left, top, left + pixels(box.width, dpi), top + pixels(box.height, dpi)};
}

RECT labelBoxAt(const LabelSpec& label, UINT dotsPerInch)
{
    return boxAt({label.left, label.top, label.width, label.height}, dotsPerInch);
}

// A line's box runs from its start to its end point, lineWidth pixels thick at 96 DPI.
RECT lineBoxAt(const LineSpec& line, UINT dotsPerInch)
{
    const int dpi = static_cast<int>(dotsPerInch);
    const int width = MulDiv(lineWidth, dpi, 96);
    const int left = pixels(std::min(line.x1, line.x2), dpi), top = pixels(std::min(line.y1, line.y2), dpi);
    return {left, top, left + pixels(std::abs(line.x2 - line.x1), dpi) + width,
            top + pixels(std::abs(line.y2 - line.y1), dpi) + width};
}

void move(HWND control, const RECT& box)
{
    MoveWindow(control, box.left, box.top, box.right - box.left, box.bottom - box.top, TRUE);
}

std::string localeDecimalSeparator()
{
    wchar_t separator[8]{};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 0)
        return ".";
    return bytesOf(separator);
}

void registerClasses(HINSTANCE instance, WNDPROC window, WNDPROC panel)
{
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = window;
    type.hInstance = instance;
    type.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_VIEWER));
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = CreateSolidBrush(colourRef(windowBackground));
    type.lpszClassName = windowClass;
    RegisterClassExW(&type);

    type.lpfnWndProc = panel;
    type.hIcon = nullptr;
    type.hbrBackground = CreateSolidBrush(colourRef(panelBackground));
    type.lpszClassName = panelClass;
    RegisterClassExW(&type);
}

HMENU makeMenuBar()
{
    HMENU fileMenu = CreatePopupMenu();
    AppendMenuW(fileMenu, MF_STRING, MainWindow::exitCommand, L"Exit");
    HMENU menuBar = CreateMenu();
    AppendMenuW(menuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(fileMenu), L"File");
    return menuBar;
}

}  // namespace

MainWindow::MainWindow(const std::optional<std::string>& startPath) : core(*this, localeDecimalSeparator())
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    static const bool registered = (registerClasses(instance, procedure, panelProcedure), true);
    (void)registered;

    CreateWindowExW(0, windowClass, wideText(applicationTitle).c_str(), windowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, makeMenuBar(), instance, this);
    dotsPerInch = GetDpiForWindow(window);
    listBrush = CreateSolidBrush(colourRef(listBackground));
    buildPanel();
    makeControlsAccessible();
    buildSheet();
    buildToolTips();
    scaleTo(dotsPerInch);
    placeWindow(nullptr);
    DragAcceptFiles(window, TRUE);

    core.start(startPath);
    SetWindowTextW(labels[labelRow("lblVersion2")], wideText(std::string("Version ") + programVersionText).c_str());

    // Focus rectangles show from the start, as in a dialog box.
    SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    ShowWindow(window, SW_SHOWNORMAL);
    SetFocus(panel);
    UpdateWindow(window);
    // What went wrong at the start is told over the window, once it shows.
    PostMessageW(window, shownMessage, 0, 0);
}

MainWindow::~MainWindow()
{
    if (window)
        DestroyWindow(window);
    if (listBrush)
        DeleteObject(listBrush);
}

void MainWindow::buildPanel()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    panel = CreateWindowExW(0, panelClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                            0, 0, 0, 0, window, reinterpret_cast<HMENU>(panelId), instance, this);
    files = std::make_unique<FileList>(panel, fileListId, core);
    folders = std::make_unique<FolderList>(panel, folderListId, core);
    drives = std::make_unique<DriveList>(panel, driveListId, core);
    exitButton = CreateWindowExW(0, WC_BUTTONW, L"Exit", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0,
                                 0, panel, reinterpret_cast<HMENU>(exitButtonId), instance, nullptr);
}

// Each focusable control reads its name and description from the core's
// table; File1's description is the plane, that of Drive1 the drive shown.
void MainWindow::makeControlsAccessible()
{
    for (const ControlText& text : controlTexts) {
        const FocusableControl& focusable = *std::ranges::find(focusableControls, std::string_view(text.control),
                                                               &FocusableControl::name);
        const std::shared_ptr<AccessibleText> accessible = makeAccessible(control(focusable.id), focusable.role);
        accessible->name = wideText(text.name);
        accessible->description = wideText(text.description);
        accessible->selectedRowDescribed = focusable.id == fileListId;
        accessible->valueIsWindowText = focusable.id == driveListId;
        if (focusable.id == fileListId)
            fileListText = accessible;
    }
}

// Made after the panel and in the table's order, front first: a window made
// later lies behind those made before it.
void MainWindow::buildSheet()
{
    for (std::size_t row = 0; row < labelSpecs.size(); ++row) {
        const LabelSpec& label = labelSpecs[row];
        const DWORD alignment = label.look->titleBox ? SS_CENTER : SS_LEFT;
        labels[row] = CreateWindowExW(0, WC_STATICW, wideText(label.text).c_str(),
                                      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | alignment | SS_NOPREFIX | SS_NOTIFY,
                                      0, 0, 0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstLabelId + row)),
                                      GetModuleHandleW(nullptr), nullptr);
        // A value reads with its caption, its description the tooltip's text.
        if (label.field)
            labelTexts[row] = makeAccessible(labels[row], ROLE_SYSTEM_STATICTEXT);
    }
    showSheetTexts();
}

// Each sheet text's tooltip says where the text came from; its text is asked
// for when it shows. Tooltips keep the system's own font, as every program's do.
void MainWindow::buildToolTips()
{
    toolTips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    for (std::size_t row = 0; row < labelSpecs.size(); ++row) {
        if (!labelSpecs[row].field)
            continue;
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(labels[row]);
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(toolTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SendMessageW(toolTips, TTM_SETDELAYTIME, TTDT_AUTOPOP, 30'000);
}

// Every control at its place and size, and every font, at the window's DPI.
void MainWindow::scaleTo(UINT dpi)
{
    dotsPerInch = dpi;
    auto scaled = std::make_unique<WindowFonts>(dpi);
    move(panel, boxAt(panelBox, dpi));
    move(files->handle(), boxAt(fileListBox, dpi));
    move(folders->handle(), boxAt(folderListBox, dpi));
    // A drop-down box's height is that of its box and open list together.
    RECT driveBox = boxAt(driveListBox, dpi);
    const int closedHeight = driveBox.bottom - driveBox.top;
    driveBox.bottom += 8 * closedHeight;
    move(drives->handle(), driveBox);
    move(exitButton, boxAt(exitButtonBox, dpi));
    for (std::size_t row = 0; row < labelSpecs.size(); ++row) {
        RECT box = labelBoxAt(labelSpecs[row], dpi);
        // The title box's border is drawn on the window, around the label.
        if (labelSpecs[row].look->titleBox)
            InflateRect(&box, -1, -1);
        move(labels[row], box);
        SendMessageW(labels[row], WM_SETFONT, reinterpret_cast<WPARAM>(scaled->font(labelSpecs[row].look->font)), TRUE);
    }
    const auto defaultFace = reinterpret_cast<WPARAM>(scaled->font(defaultFont));
    for (HWND control : {files->handle(), folders->handle(), drives->handle(), exitButton})
        SendMessageW(control, WM_SETFONT, defaultFace, TRUE);
    fonts = std::move(scaled);
    drives->fitHeight(closedHeight);
    folders->scaleTo(dpi);
    files->fitColumn();
    SendMessageW(toolTips, TTM_SETMAXTIPWIDTH, 0, GetSystemMetricsForDpi(SM_CXSCREEN, dpi));
    InvalidateRect(window, nullptr, TRUE);
}

// The client area at its size, and at its place on the screen unless the system suggests another.
void MainWindow::placeWindow(const RECT* suggested)
{
    const int dpi = static_cast<int>(dotsPerInch);
    RECT frame{0, 0, pixels(clientWidth, dpi), pixels(clientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, windowStyle, TRUE, 0, dotsPerInch);
    const int left = suggested ? suggested->left : pixels(clientLeftOnScreen, dpi) + frame.left;
    const int top = suggested ? suggested->top : pixels(clientTopOnScreen, dpi) + frame.top;
    SetWindowPos(window, nullptr, left, top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

int MainWindow::run()
{
    while (handleWaiting())
        MsgWaitForMultipleObjectsEx(changes ? 1 : 0, &changes, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    return 0;
}

bool MainWindow::handleWaiting()
{
    const auto takeChanges = [this] {
        if (changes && WaitForSingleObject(changes, 0) == WAIT_OBJECT_0)
            core.takeFolderChanges();
    };
    takeChanges();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            return false;
        if (!preview(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        takeChanges();
    }
    return window != nullptr;
}

bool MainWindow::preview(const MSG& message)
{
    if (!window || (message.hwnd != window && !IsChild(window, message.hwnd)))
        return false;
    const bool control = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0, alt = GetKeyState(VK_MENU) < 0;
    switch (message.message) {
    case WM_KEYDOWN:
        if (message.wParam == VK_TAB && !control && !alt) {
            moveFocus(!shift);
            return true;
        }
        if (message.wParam == 'C' && control && !alt && !shift) {
            copySheet();
            return true;
        }
        if (message.wParam == VK_RETURN && message.hwnd == exitButton) {
            SendMessageW(exitButton, BM_CLICK, 0, 0);
            return true;
        }
        return false;
    case WM_CHAR: {
        // Key preview: "n" and "." ask to delete the selected file, whichever
        // control has the focus; the character then goes on to that control.
        const auto unit = static_cast<wchar_t>(message.wParam);
        if (IS_HIGH_SURROGATE(unit)) {
            typedHighHalf = unit;
            return false;
        }
        std::wstring typed;
        if (IS_LOW_SURROGATE(unit) && typedHighHalf)
            typed += typedHighHalf;
        typed += unit;
        typedHighHalf = 0;
        core.typeCharacter(bytesOf(typed));
        return false;
    }
    default: return false;
    }
}

// Tab and Shift+Tab go round the panel and its controls only.
void MainWindow::moveFocus(bool forward)
{
    const std::array<HWND, 5> order{panel, files->handle(), folders->handle(), drives->handle(), exitButton};
    const HWND focus = GetFocus();
    // The control itself, else the innermost that holds it (the panel holds them all).
    std::size_t at = static_cast<std::size_t>(std::ranges::find(order, focus) - order.begin());
    for (std::size_t row = order.size(); at == order.size() && row-- > 0;)
        if (IsChild(order[row], focus))
            at = row;
    std::size_t next = 0;
    if (at < order.size())
        next = forward ? (at + 1) % order.size() : (at + order.size() - 1) % order.size();
    SetFocus(order[next]);
}

void MainWindow::copySheet()
{
    std::wstring text;
    for (const wchar_t c : wideText(core.copyText())) {
        if (c == L'\n')
            text += L'\r';  // the clipboard's text has Windows' line ends
        text += c;
    }
    if (!OpenClipboard(window))
        return;
    EmptyClipboard();
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        auto* target = static_cast<wchar_t*>(GlobalLock(block));
        std::copy(text.c_str(), text.c_str() + text.size() + 1, target);
        GlobalUnlock(block);
        if (!SetClipboardData(CF_UNICODETEXT, block))
            GlobalFree(block);
    }
    CloseClipboard();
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

LRESULT CALLBACK MainWindow::panelProcedure(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // What the panel's controls tell their parent goes to the window.
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        return SendMessageW(GetParent(panel), message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(panel, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(panel);
        return 0;
    case WM_PAINT: {
        // While the panel has the focus, a frame in the highlight colour just
        // inside its edge shows between its controls.
        PAINTSTRUCT paint;
        const HDC context = BeginPaint(panel, &paint);
        if (GetFocus() == panel) {
            RECT edge;
            GetClientRect(panel, &edge);
            const int ring = MulDiv(2, static_cast<int>(GetDpiForWindow(panel)), 96);
            for (int i = 0; i < ring; ++i) {
                FrameRect(context, &edge, GetSysColorBrush(COLOR_HIGHLIGHT));
                InflateRect(&edge, -1, -1);
            }
        }
        EndPaint(panel, &paint);
        return 0;
    }
    // The panel has no context menu; the sheet's is the window's.
    case WM_CONTEXTMENU: return 0;
    default: return DefWindowProcW(panel, message, wParam, lParam);
    }
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: onPaint(); return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT: return onColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    case WM_NOTIFY: return onNotify(*reinterpret_cast<NMHDR*>(lParam));
    case WM_COMMAND: onCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_CONTEXTMENU:
        onContextMenu(reinterpret_cast<HWND>(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_DROPFILES: onDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    case openDroppedMessage:
        if (droppedPath)
            core.openPath(*std::exchange(droppedPath, std::nullopt));
        return 0;
    case shownMessage: core.windowShown(); return 0;
    case tellPlaneMessage: tellPlane(); return 0;
    case WM_TIMER:
        if (wParam == wakeTimer) {
            KillTimer(window, wakeTimer);
            core.wake();
        }
        return 0;
    case WM_SETCURSOR:
        if (waiting) {
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            return TRUE;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_ACTIVATE: onActivate(LOWORD(wParam) != WA_INACTIVE); return 0;
    case WM_DPICHANGED: onDpiChanged(HIWORD(wParam), *reinterpret_cast<RECT*>(lParam)); return 0;
    case WM_DESTROY:
        KillTimer(window, wakeTimer);
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: window = nullptr; return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The frame lines and the title box's border, on the window's own surface.
void MainWindow::onPaint()
{
    PAINTSTRUCT paint;
    const HDC context = BeginPaint(window, &paint);
    const HBRUSH lines = CreateSolidBrush(colourRef(lineColour));
    for (const LineSpec& line : lineSpecs) {
        const RECT box = lineBoxAt(line, dotsPerInch);
        FillRect(context, &box, lines);
    }
    DeleteObject(lines);
    for (const LabelSpec& label : labelSpecs) {
        if (!label.look->titleBox)
            continue;
        const HBRUSH border = CreateSolidBrush(colourRef(label.look->text));
        const RECT box = labelBoxAt(label, dotsPerInch);
        FrameRect(context, &box, border);
        DeleteObject(border);
    }
    EndPaint(window, &paint);
}

LRESULT MainWindow::onColour(HWND control, HDC context)
{
    const auto id = static_cast<std::size_t>(GetDlgCtrlID(control));
    if (GetParent(control) == window && id >= firstLabelId && id - firstLabelId < labelSpecs.size()) {
        const LabelLook& look = *labelSpecs[id - firstLabelId].look;
        SetTextColor(context, colourRef(look.text));
        SetBkColor(context, GetSysColor(systemColourIndex(look.background)));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(systemColourIndex(look.background)));
    }
    // Drive1's box and its open list.
    SetTextColor(context, colourRef(listText));
    SetBkColor(context, colourRef(listBackground));
    return reinterpret_cast<LRESULT>(listBrush);
}

LRESULT MainWindow::onNotify(NMHDR& header)
{
    if (header.hwndFrom == toolTips && header.code == TTN_GETDISPINFOW) {
        auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
        const auto label = std::ranges::find(labels, reinterpret_cast<HWND>(header.idFrom));
        if (label != labels.end()) {
            toolTipText = wideText(core.toolTip(labelSpecs[static_cast<std::size_t>(label - labels.begin())].field));
            info.lpszText = toolTipText.data();
        }
        return 0;
    }
    switch (header.idFrom) {
    case fileListId: return files->notify(header);
    case folderListId: return folders->notify(header);
    default: return 0;
    }
}

void MainWindow::onCommand(WORD id, WORD code)
{
    switch (id) {
    case exitCommand:
    case exitButtonId:
        if (id == exitCommand || code == BN_CLICKED)
            DestroyWindow(window);
        return;
    case copyCommand: copySheet(); return;
    case driveListId: drives->command(code); return;
    default: return;
    }
}

// "Copy sheet" for the sheet's surface and labels.
void MainWindow::onContextMenu(HWND source, POINT place)
{
    if (source != window && GetParent(source) != window)
        return;
    if (place.x == -1 && place.y == -1)
        GetCursorPos(&place);
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, copyCommand, L"Copy sheet");
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, place.x, place.y, 0, window, nullptr);
    DestroyMenu(menu);
}

// A file or folder dropped from Explorer opens as a start path does, once the
// drop has ended, so that a warning box does not keep Explorer waiting.
void MainWindow::onDropFiles(HDROP drop)
{
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring path(length, L'\0');
    if (length > 0 && DragQueryFileW(drop, 0, path.data(), length + 1) == length) {
        droppedPath = bytesOf(path);
        PostMessageW(window, openDroppedMessage, 0, 0);
    }
    DragFinish(drop);
}

void MainWindow::onDpiChanged(UINT dpi, const RECT& suggested)
{
    scaleTo(dpi);
    placeWindow(&suggested);
}

// The control that had the focus when the window was left gets it back.
void MainWindow::onActivate(bool active)
{
    if (!active) {
        const HWND focus = GetFocus();
        focusBefore = focus && IsChild(window, focus) ? focus : nullptr;
        return;
    }
    SetFocus(focusBefore && IsWindow(focusBefore) ? focusBefore : panel);
}

void MainWindow::showFiles(bool sameFolder)
{
    files->showFiles(sameFolder);
}

void MainWindow::showFileSelection()
{
    files->showSelection();
}

void MainWindow::showFileAdded(std::size_t row)
{
    files->showRowChange(row, 1);
}

void MainWindow::showFileRemoved(std::size_t row)
{
    files->showRowChange(row, -1);
}

void MainWindow::showFolders(bool sameFolder)
{
    folders->showFolders(sameFolder);
}

void MainWindow::showFolderAdded(std::size_t)
{
    folders->showFolders(true);
}

void MainWindow::showFolderRemoved(std::size_t)
{
    folders->showFolders(true);
}

void MainWindow::showDrive()
{
    drives->showDrive();
}

void MainWindow::showSheet()
{
    showSheetTexts();
    fileListText->description = wideText(core.planeDescription());
    // File1 tells the plane once the decode's messages have ended, so that a
    // screen reader hears it after the row that the focus moved to.
    if (!std::exchange(planeToTell, true))
        PostMessageW(window, tellPlaneMessage, 0, 0);
}

void MainWindow::showSheetTexts()
{
    for (std::size_t row = 0; row < labelSpecs.size(); ++row) {
        const auto field = labelSpecs[row].field;
        if (!field)
            continue;
        SetWindowTextW(labels[row], wideText(core.sheet().*field).c_str());
        labelTexts[row]->name = wideText(core.labelName(field));
        labelTexts[row]->description = wideText(core.toolTip(field));
    }
}

// Told after every decode, the same plane again too.
void MainWindow::tellPlane()
{
    planeToTell = false;
    tellDescriptionChanged(files->handle(), *fileListText);
}

void MainWindow::showWaitCursor(bool shown)
{
    waiting = shown;
    SetCursor(LoadCursorW(nullptr, shown ? IDC_WAIT : IDC_ARROW));
}

bool MainWindow::askYesNo(const std::string& text)
{
    return ModalBox::askYesNo(window, text);
}

void MainWindow::warn(const std::string& text)
{
    ModalBox::warn(window, text);
}

void MainWindow::waitOn(std::intptr_t handle)
{
    changes = handle == -1 ? nullptr : reinterpret_cast<HANDLE>(handle);
}

void MainWindow::wakeAfter(std::chrono::milliseconds delay)
{
    SetTimer(window, wakeTimer, static_cast<UINT>(std::max<long long>(delay.count(), USER_TIMER_MINIMUM)), nullptr);
}

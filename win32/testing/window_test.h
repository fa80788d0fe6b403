#pragma once

#include "main_window.h"
#include "modal_box.h"
#include "plane_builder.h"
#include "wide_text.h"
#include "window_layout.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A control's text as a screen reader reads it: WM_GETTEXT.
inline std::string windowText(HWND control)
{
    std::wstring text(static_cast<std::size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    const auto length = SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return bytesOf(text);
}

// File1's rows as the list view gives them: LVM_GETITEMTEXT.
inline std::vector<std::string> listRows(HWND list)
{
    std::vector<std::string> rows;
    const int count = ListView_GetItemCount(list);
    for (int row = 0; row < count; ++row) {
        wchar_t text[1024]{};
        ListView_GetItemText(list, row, 0, text, 1024);
        rows.push_back(bytesOf(text));
    }
    return rows;
}

// Dir1's rows from the top down, each as TVM_GETITEM gives it.
inline std::vector<std::string> treeRows(HWND tree)
{
    std::vector<std::string> rows;
    for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextVisible(tree, item)) {
        wchar_t text[1024]{};
        TVITEMW row{};
        row.mask = TVIF_TEXT;
        row.hItem = item;
        row.pszText = text;
        row.cchTextMax = 1024;
        TreeView_GetItem(tree, &row);
        rows.push_back(bytesOf(text));
    }
    return rows;
}

inline int selectedRow(HWND list)
{
    return ListView_GetNextItem(list, -1, LVNI_SELECTED);
}

// What the message box that the window shows said, and who owned it.
struct BoxSeen {
    std::string title, text;
    HWND owner = nullptr;
    bool yesIsDefault = false;
};

// Answers the next message box of this thread, as a user's click would,
// once look has seen it.
class BoxAnswerer {
public:
    explicit BoxAnswerer(int button, std::function<void(HWND box)> look = {}) : button(button), look(std::move(look))
    {
        current = this;
        timer = SetTimer(nullptr, 0, 50, answer);
    }
    ~BoxAnswerer()
    {
        KillTimer(nullptr, timer);
        current = nullptr;
    }

    std::optional<BoxSeen> seen;

private:
    static BOOL CALLBACK findBox(HWND candidate, LPARAM found)
    {
        wchar_t type[16]{};
        GetClassNameW(candidate, type, 16);
        if (std::wstring(type) == L"#32770" && IsWindowVisible(candidate)) {
            *reinterpret_cast<HWND*>(found) = candidate;
            return FALSE;
        }
        return TRUE;
    }

    static void CALLBACK answer(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND box = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), findBox, reinterpret_cast<LPARAM>(&box));
        if (!box || !current || current->seen)
            return;
        const auto yesStyle = GetWindowLongPtrW(GetDlgItem(box, IDYES), GWL_STYLE);
        current->seen = BoxSeen{windowText(box), windowText(GetDlgItem(box, 0xFFFF)), GetWindow(box, GW_OWNER),
                                (yesStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON};
        if (current->look)
            current->look(box);
        SendMessageW(GetDlgItem(box, current->button), BM_CLICK, 0, 0);
    }

    static inline BoxAnswerer* current = nullptr;
    int button;
    std::function<void(HWND box)> look;
    UINT_PTR timer = 0;
};

// The real program, started on a path as a user starts it, until it ends
// (at the end of the test at the latest).
class ViewerProgram {
public:
    ViewerProgram(const std::filesystem::path& program, const std::string& path)
    {
        std::wstring line = L"\"" + program.wstring() + L"\" \"" + wideText(path) + L"\"";
        STARTUPINFOW start{};
        start.cb = sizeof start;
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process))
            return;
        // Once the program waits for input, its window is up.
        if (WaitForInputIdle(process.hProcess, 10'000) == 0)
            EnumWindows(findMainWindow, reinterpret_cast<LPARAM>(this));
    }
    ~ViewerProgram()
    {
        if (!process.hProcess)
            return;
        if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0)
            TerminateProcess(process.hProcess, 99);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    ViewerProgram(const ViewerProgram&) = delete;
    ViewerProgram& operator=(const ViewerProgram&) = delete;

    // Its main window, or none where it did not start.
    HWND window() const { return mainWindow; }
    // Its exit status once it has ended, within ten seconds.
    std::optional<DWORD> exitStatus() const
    {
        DWORD status = 0;
        if (!process.hProcess || WaitForSingleObject(process.hProcess, 10'000) != WAIT_OBJECT_0 ||
            !GetExitCodeProcess(process.hProcess, &status))
            return std::nullopt;
        return status;
    }

private:
    static BOOL CALLBACK findMainWindow(HWND candidate, LPARAM self)
    {
        auto& program = *reinterpret_cast<ViewerProgram*>(self);
        DWORD owner = 0;
        GetWindowThreadProcessId(candidate, &owner);
        if (owner == program.process.dwProcessId && GetDlgItem(candidate, MainWindow::panelId))
            program.mainWindow = candidate;
        return TRUE;
    }

    PROCESS_INFORMATION process{};
    HWND mainWindow = nullptr;
};

// The real window in a fresh temporary folder, driven by the messages and the
// input that a user's mouse and keyboard make.
class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ModalBox::setNextAnswer(ModalBox::Answer::none);
        wchar_t current[MAX_PATH]{};
        GetCurrentDirectoryW(MAX_PATH, current);
        folderBefore = current;
    }
    void TearDown() override
    {
        window.reset();
        SetCurrentDirectoryW(folderBefore.c_str());
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        ModalBox::setNextAnswer(ModalBox::Answer::none);
    }

    // The window started in startPath, or in the temporary folder, shown.
    void openWindow(const std::optional<std::string>& startPath = std::nullopt)
    {
        SetCurrentDirectoryW(wideText(folder.text()).c_str());
        window = std::make_unique<MainWindow>(startPath);
        SetForegroundWindow(window->handle());
        handleWaiting();
    }

    // Handles what waits, as the window's event loop does; false once the window has closed.
    bool handleWaiting()
    {
        bool open = true;
        for (int round = 0; round < 3 && open; ++round)
            open = window->handleWaiting();
        return open;
    }

    // Handles messages and folder changes until done(), or ten seconds pass; done()'s last word.
    bool waitUntil(const std::function<bool()>& done)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            MsgWaitForMultipleObjectsEx(0, nullptr, 50, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            if (!window->handleWaiting())
                break;
        }
        return done();
    }

    std::string pathOf(const std::string& name) const { return platform::joinPath(folder.text(), name); }
    void writePlane(const std::string& name, const std::string& planeName, double type = 60) const
    {
        PlaneBuilder().name(planeName).type(type).writeTo(std::filesystem::path(wideText(pathOf(name))));
    }
    bool exists(const std::string& name) const
    {
        return GetFileAttributesW(wideText(pathOf(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    HWND control(int id) const { return window->control(id); }
    HWND label(std::string_view name) const { return control(MainWindow::firstLabelId + static_cast<int>(labelRow(name))); }
    std::string labelText(std::string_view name) const { return windowText(label(name)); }
    HWND fileList() const { return control(MainWindow::fileListId); }
    HWND folderList() const { return control(MainWindow::folderListId); }
    HWND driveList() const { return control(MainWindow::driveListId); }

    // A key pressed and let go on the control with the focus; the window's
    // loop makes the character, as for a real key.
    void press(UINT key, bool shift = false, bool controlHeld = false)
    {
        BYTE keys[256]{};
        GetKeyboardState(keys);
        const BYTE shiftBefore = keys[VK_SHIFT], controlBefore = keys[VK_CONTROL];
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        keys[VK_CONTROL] = controlHeld ? 0x80 : 0;
        SetKeyboardState(keys);
        const HWND focus = GetFocus();
        const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
        PostMessageW(focus, WM_KEYDOWN, key, 1 | scan << 16);
        PostMessageW(focus, WM_KEYUP, key, 1 | scan << 16 | 3u << 30);
        handleWaiting();
        keys[VK_SHIFT] = shiftBefore;
        keys[VK_CONTROL] = controlBefore;
        SetKeyboardState(keys);
    }
    // A character typed on the keyboard: its key, with Shift where it takes it.
    void type(wchar_t character)
    {
        const SHORT key = VkKeyScanW(character);
        press(LOBYTE(key), (HIBYTE(key) & 1) != 0);
    }

    // A click of the left mouse button at a place in a control, as the mouse makes it.
    void click(HWND control, POINT place, bool twice = false)
    {
        ClientToScreen(control, &place);
        SetCursorPos(place.x, place.y);
        for (int time = 0; time < (twice ? 2 : 1); ++time) {
            INPUT input[2]{};
            input[0].type = input[1].type = INPUT_MOUSE;
            input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
            SendInput(2, input, sizeof(INPUT));
            handleWaiting();
        }
    }
    // A click on File1's row.
    void clickRow(int row)
    {
        ListView_EnsureVisible(fileList(), row, FALSE);
        RECT box{};
        ListView_GetItemRect(fileList(), row, &box, LVIR_LABEL);
        click(fileList(), {(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    }

    TemporaryFolder folder;
    std::unique_ptr<MainWindow> window;
    std::wstring folderBefore;
};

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
    void press(UINT key, bool shift = false)
    {
        BYTE keys[256]{};
        GetKeyboardState(keys);
        const BYTE shiftBefore = keys[VK_SHIFT];
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
        const HWND focus = GetFocus();
        const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
        PostMessageW(focus, WM_KEYDOWN, key, 1 | scan << 16);
        PostMessageW(focus, WM_KEYUP, key, 1 | scan << 16 | 3u << 30);
        handleWaiting();
        keys[VK_SHIFT] = shiftBefore;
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

#include "window_test.h"

#include <cmath>

// RECT is in the global namespace, where GoogleTest looks for its printer and ==.
inline void PrintTo(const RECT& box, std::ostream* out)
{
    *out << '(' << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ')';
}

inline bool operator==(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b);
}

namespace {

RECT placeIn(HWND control, HWND parent)
{
    RECT box{};
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&box), 2);
    return box;
}

RECT expectedBox(int left, int top, int width, int height, UINT dpi)
{
    const int dots = static_cast<int>(dpi);
    return {pixels(left, dots), pixels(top, dots), pixels(left, dots) + pixels(width, dots),
            pixels(top, dots) + pixels(height, dots)};
}

LOGFONTW fontOf(HWND control)
{
    LOGFONTW shape{};
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    EXPECT_NE(nullptr, font);
    GetObjectW(font, sizeof shape, &shape);
    return shape;
}

class WindowLayoutTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        openWindow();
    }

    // Every label and control at its place and size, in its font, at dpi.
    void expectLayoutAt(UINT dpi)
    {
        const HWND main = window->handle();
        // The frame and menu bar are the system's, at the window's own DPI: the
        // client area has its size where that is the DPI laid out for.
        if (dpi == GetDpiForWindow(main)) {
            RECT client{};
            GetClientRect(main, &client);
            EXPECT_EQ(pixels(clientWidth, static_cast<int>(dpi)), client.right);
            EXPECT_EQ(pixels(clientHeight, static_cast<int>(dpi)), client.bottom);
        }
        std::wstring face;
        for (const LabelSpec& row : labelSpecs) {
            const HWND control = label(row.name);
            RECT box = expectedBox(row.left, row.top, row.width, row.height, dpi);
            if (row.look->titleBox)
                InflateRect(&box, -1, -1);  // inside the border drawn around it
            EXPECT_EQ(box, placeIn(control, main)) << row.name;
            const LOGFONTW font = fontOf(control);
            EXPECT_EQ(-std::lround(row.look->font.pointSize * dpi / 72), font.lfHeight) << row.name;
            EXPECT_EQ(row.look->font.bold ? FW_BOLD : FW_NORMAL, font.lfWeight) << row.name;
            EXPECT_EQ(row.look->font.underline, font.lfUnderline != 0) << row.name;
            if (face.empty())
                face = font.lfFaceName;
            EXPECT_EQ(face, std::wstring(font.lfFaceName)) << row.name << ": one face for every control";
        }
        const HWND panel = control(MainWindow::panelId);
        EXPECT_EQ(expectedBox(panelBox.left, panelBox.top, panelBox.width, panelBox.height, dpi), placeIn(panel, main));
        for (const auto& [id, box] : {std::pair{MainWindow::fileListId, fileListBox},
                                      {MainWindow::folderListId, folderListBox},
                                      {MainWindow::driveListId, driveListBox},
                                      {MainWindow::exitButtonId, exitButtonBox}}) {
            EXPECT_EQ(expectedBox(box.left, box.top, box.width, box.height, dpi), placeIn(control(id), panel)) << id;
            EXPECT_EQ(face, std::wstring(fontOf(control(id)).lfFaceName)) << id;
        }
    }
};

// The window: its title, icon, File menu with Exit, a fixed size and its place on the screen.
TEST_F(WindowLayoutTest, WindowHasItsTitleMenuAndPlace)
{
    const HWND main = window->handle();
    EXPECT_EQ("Aethervane Plane Viewer", windowText(main));
    EXPECT_NE(0u, GetClassLongPtrW(main, GCLP_HICON));
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(main, GWL_STYLE));
    EXPECT_EQ(0u, style & WS_THICKFRAME) << "the user cannot resize the window";
    EXPECT_EQ(static_cast<DWORD>(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    HMENU bar = GetMenu(main);
    ASSERT_EQ(1, GetMenuItemCount(bar));
    wchar_t text[32]{};
    GetMenuStringW(bar, 0, text, 32, MF_BYPOSITION);
    EXPECT_EQ(L"File", std::wstring(text));
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_EQ(1, GetMenuItemCount(file));
    GetMenuStringW(file, 0, text, 32, MF_BYPOSITION);
    EXPECT_EQ(L"Exit", std::wstring(text));
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    const int dpi = static_cast<int>(GetDpiForWindow(main));
    EXPECT_EQ(pixels(clientLeftOnScreen, dpi), origin.x);
    EXPECT_EQ(pixels(clientTopOnScreen, dpi), origin.y);
}

// Every control at its place and size, each text in the one face at its size.
TEST_F(WindowLayoutTest, EveryControlAtItsPlace)
{
    expectLayoutAt(GetDpiForWindow(window->handle()));
    // Drive1's closed box.
    RECT closed{};
    GetWindowRect(driveList(), &closed);
    EXPECT_EQ(pixels(driveListBox.height, static_cast<int>(GetDpiForWindow(window->handle()))), closed.bottom - closed.top);
}

// At 150 % and 200 % every place, size and font scales with the monitor's DPI.
TEST_F(WindowLayoutTest, ScalesToTheMonitorsDpi)
{
    for (const UINT dpi : {144u, 192u, 96u}) {
        RECT suggested{100, 100, 900, 900};
        SendMessageW(window->handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        handleWaiting();
        expectLayoutAt(dpi);
        RECT closed{};
        GetWindowRect(driveList(), &closed);
        EXPECT_EQ(pixels(driveListBox.height, static_cast<int>(dpi)), closed.bottom - closed.top) << dpi;
    }
}

// Every text is the label's own window text, and every fixed text shows whole on one line in its box.
TEST_F(WindowLayoutTest, TextsAreWindowTextsAndShowWhole)
{
    const HDC screen = GetDC(nullptr);
    for (const LabelSpec& entry : labelSpecs) {
        const HWND control = label(entry.name);
        const std::string text = std::string_view(entry.name) == "lblVersion2" ? "Version 1.0.3" : entry.text;
        EXPECT_EQ(text, windowText(control)) << entry.name;
        if (entry.field || text.empty())
            continue;
        const HGDIOBJ before = SelectObject(screen, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
        SIZE extent{};
        const std::wstring wide = wideText(text);
        GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &extent);
        SelectObject(screen, before);
        RECT inside{};
        GetClientRect(control, &inside);
        EXPECT_LE(extent.cx, inside.right) << entry.name << " \"" << text << "\"";
    }
    ReleaseDC(nullptr, screen);
    EXPECT_EQ("Exit", windowText(control(MainWindow::exitButtonId)));
}

// Each label paints in its look's colours.
TEST_F(WindowLayoutTest, LabelsTakeTheirLooksColours)
{
    const HDC context = CreateCompatibleDC(nullptr);
    for (const LabelSpec& entry : labelSpecs) {
        const HWND control = label(entry.name);
        SendMessageW(window->handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                     reinterpret_cast<LPARAM>(control));
        const Argb text = entry.look->text;
        EXPECT_EQ(RGB((text >> 16) & 0xFF, (text >> 8) & 0xFF, text & 0xFF), GetTextColor(context)) << entry.name;
        const int background = entry.look->background == SystemColour::menuText ? COLOR_MENUTEXT : COLOR_BTNTEXT;
        EXPECT_EQ(GetSysColor(background), GetBkColor(context)) << entry.name;
    }
    DeleteDC(context);
}

// Tab goes round the panel and its four controls only, in order, and Shift+Tab back; the panel has the focus at start.
TEST_F(WindowLayoutTest, TabGoesRoundThePanel)
{
    const std::vector<HWND> order{control(MainWindow::panelId), fileList(), folderList(), driveList(),
                                  control(MainWindow::exitButtonId)};
    EXPECT_EQ(order[0], GetFocus());
    for (std::size_t step = 1; step <= order.size(); ++step) {
        press(VK_TAB);
        EXPECT_EQ(order[step % order.size()], GetFocus()) << step;
    }
    press(VK_TAB, true);
    EXPECT_EQ(order.back(), GetFocus());
}

}  // namespace

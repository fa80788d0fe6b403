#include "window_test.h"

#include <shlobj.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Made absolute while the process is still in the build's folder.
const std::filesystem::path sourceFolder = std::filesystem::absolute(std::getenv("AETHERVANE_SOURCE_DIR"));
const std::filesystem::path viewerProgram = std::filesystem::absolute(AETHERVANE_VIEWER_PROGRAM);

// planesheet's text of every sample, by file name: each field's caption and text, in order.
using SheetText = std::vector<std::pair<std::string, std::string>>;

std::map<std::string, SheetText> planesheetTexts()
{
    std::ifstream golden(sourceFolder / "cli" / "testdata" / "samples.txt");
    std::map<std::string, SheetText> texts;
    SheetText* current = nullptr;
    for (std::string line; std::getline(golden, line);) {
        if (line.starts_with("samples/")) {
            current = &texts[line.substr(8)];
        } else if (current && line.starts_with("  ")) {
            const std::size_t colon = line.find(": ");
            const std::size_t value = line.find_first_not_of(' ', colon + 1);
            current->emplace_back(line.substr(2, colon - 2), value == std::string::npos ? "" : line.substr(value));
        }
    }
    return texts;
}

class BrowsingTest : public WindowTest {
protected:
    void copySamples()
    {
        const auto samples = sourceFolder / "samples";
        for (const auto& entry : std::filesystem::directory_iterator(samples))
            std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
    }

    // The sheet as the window shows it, each text with the caption beside it.
    SheetText shownSheet() const
    {
        SheetText sheet;
        const auto add = [&](const char* caption, const char* value) { sheet.emplace_back(caption, labelText(value)); };
        add("Name", "Label1");
        add("Plane Type", "Label23");
        add("Engine", "Label13");
        add("Max Speed", "Label14");
        add("Weight", "Label15");
        add("Max Weight", "Label16");
        add("Roll Torque", "Label17");
        add("Pitch Torque", "Label18");
        add("Rudder Torque", "Label19");
        add("Drag Factor", "Label20");
        for (const auto& [caption, value] : {std::pair{"Label25", "Label30"}, {"Label26", "Label31"},
                                             {"Label27", "Label32"}, {"Label28", "Label33"}})
            sheet.emplace_back(labelText(caption), labelText(value));
        add("Hardpoints", "Label34");
        add("Front", "Label45");
        add("Rear", "Label35");
        add("Left Wing", "Label36");
        add("Right Wing", "Label37");
        return sheet;
    }

    std::string clipboardText() const
    {
        std::string text;
        if (!OpenClipboard(window->handle()))
            return text;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            text = bytesOf(static_cast<const wchar_t*>(GlobalLock(data)));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    }
};

// Each sample clicked in File1 fills the sheet with exactly planesheet's texts for it.
TEST_F(BrowsingTest, SheetAfterAClickIsPlanesheetsText)
{
    copySamples();
    openWindow();
    const std::map<std::string, SheetText> expected = planesheetTexts();
    const std::vector<std::string> rows = listRows(fileList());
    ASSERT_EQ(expected.size(), rows.size());
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        clickRow(row);
        EXPECT_EQ(row, selectedRow(fileList()));
        EXPECT_EQ(expected.at(rows[static_cast<std::size_t>(row)]), shownSheet()) << rows[static_cast<std::size_t>(row)];
    }
}

// Ctrl+C puts the sheet on the clipboard in planesheet's text, under the file's path, with Windows' line ends.
TEST_F(BrowsingTest, CtrlCCopiesTheSheet)
{
    copySamples();
    openWindow();
    clickRow(static_cast<int>(window->viewer().files().find("quorrin.pln")));
    press(VK_CONTROL);
    press('C', false, true);
    const std::string copied = clipboardText();
    EXPECT_TRUE(copied.starts_with(pathOf("quorrin.pln") + "\r\n  Name:            Swift Needle\r\n")) << copied;
    EXPECT_NE(std::string::npos, copied.find("\r\n  Right Wing:      1.25\r\n")) << copied;
}

// "Copy sheet" in the sheet's context menu copies it as Ctrl+C does.
TEST_F(BrowsingTest, ContextMenuCopiesTheSheet)
{
    copySamples();
    openWindow();
    clickRow(static_cast<int>(window->viewer().files().find("quorrin.pln")));
    ASSERT_TRUE(OpenClipboard(window->handle()));
    EmptyClipboard();
    CloseClipboard();
    // Once the menu is open, the keys that pick its first entry.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        keybd_event(VK_DOWN, 0, 0, 0);
        keybd_event(VK_DOWN, 0, KEYEVENTF_KEYUP, 0);
        keybd_event(VK_RETURN, 0, 0, 0);
        keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0);
    });
    RECT box{};
    GetClientRect(label("Label15"), &box);
    POINT place{box.right / 2, box.bottom / 2};
    ClientToScreen(label("Label15"), &place);
    SendMessageW(label("Label15"), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(label("Label15")), MAKELPARAM(place.x, place.y));
    KillTimer(nullptr, timer);
    handleWaiting();
    EXPECT_TRUE(clipboardText().starts_with(pathOf("quorrin.pln") + "\r\n  Name:            Swift Needle\r\n"))
        << clipboardText();
}

// The arrow keys walk File1 and decode each file they reach; a typed prefix selects and decodes.
TEST_F(BrowsingTest, KeysSelectAndDecode)
{
    copySamples();
    openWindow();
    SetFocus(fileList());
    clickRow(0);
    EXPECT_EQ("Marsh Harrier", labelText("Label1"));
    press(VK_DOWN);
    EXPECT_EQ(1, selectedRow(fileList()));
    EXPECT_EQ("Red Kestrel", labelText("Label1"));
    type(L'q');
    EXPECT_EQ(static_cast<int>(window->viewer().files().find("quorrin.pln")), selectedRow(fileList()));
    EXPECT_EQ("Swift Needle", labelText("Label1"));
}

// At start File1 lists the folder's files, with nothing selected, and Dir1 the chain down to it.
TEST_F(BrowsingTest, StartsInTheCurrentFolder)
{
    writePlane("b.pln", "Bravo");
    writePlane("a.pln", "Alpha");
    std::filesystem::create_directory(folder.path() / "hangar");
    openWindow();
    EXPECT_EQ((std::vector<std::string>{"a.pln", "b.pln"}), listRows(fileList()));
    EXPECT_EQ(-1, selectedRow(fileList()));
    const std::vector<std::string> folders = treeRows(folderList());
    ASSERT_GE(folders.size(), 2u);
    EXPECT_EQ(folder.path().filename().string(), folders[folders.size() - 2]);
    EXPECT_EQ("hangar", folders.back());
    EXPECT_EQ("Version 1.0.3", labelText("lblVersion2"));
}

// A double click on a subfolder in Dir1 moves both lists into it; a single click moves nothing.
TEST_F(BrowsingTest, DoubleClickOpensAFolder)
{
    std::filesystem::create_directory(folder.path() / "hangar");
    PlaneBuilder().name("Inside").type(60).writeTo(folder.path() / "hangar" / "in.pln");
    openWindow();
    HWND tree = folderList();
    HTREEITEM last = TreeView_GetLastVisible(tree);
    RECT box{};
    TreeView_GetItemRect(tree, last, &box, TRUE);
    const POINT middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    click(tree, middle);
    EXPECT_EQ(std::vector<std::string>{}, listRows(fileList()));
    click(tree, middle, true);
    EXPECT_EQ(std::vector<std::string>{"in.pln"}, listRows(fileList()));
    EXPECT_EQ("hangar", treeRows(tree).back());
}

// Drive1 lists the drives, each with its label, and shows the folder's drive.
TEST_F(BrowsingTest, DriveListShowsTheDrives)
{
    openWindow();
    const auto count = static_cast<int>(SendMessageW(driveList(), CB_GETCOUNT, 0, 0));
    ASSERT_EQ(static_cast<int>(window->viewer().drives().size()), count);
    for (int row = 0; row < count; ++row) {
        wchar_t text[512]{};
        SendMessageW(driveList(), CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
        EXPECT_EQ(window->viewer().drives()[static_cast<std::size_t>(row)].text, bytesOf(text));
    }
    const auto current = SendMessageW(driveList(), CB_GETCURSEL, 0, 0);
    ASSERT_GE(current, 0);
    EXPECT_TRUE(folder.text().starts_with(window->viewer().drives()[static_cast<std::size_t>(current)].root));
}

// A plane file given on the command line opens in its folder, selected and decoded.
TEST_F(BrowsingTest, StartPathSelectsAndDecodes)
{
    writePlane("a.pln", "Alpha");
    writePlane("b.pln", "Bravo");
    openWindow(pathOf("b.pln"));
    EXPECT_EQ(1, selectedRow(fileList()));
    EXPECT_EQ("Bravo", labelText("Label1"));
}

// A folder dropped on the window opens there.
TEST_F(BrowsingTest, DroppedFolderOpens)
{
    std::filesystem::create_directory(folder.path() / "hangar");
    PlaneBuilder().name("Inside").type(60).writeTo(folder.path() / "hangar" / "in.pln");
    openWindow();
    const std::wstring path = wideText(pathOf("hangar"));
    HGLOBAL drop = GlobalAlloc(GHND, sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t));
    auto* files = static_cast<DROPFILES*>(GlobalLock(drop));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    std::copy(path.begin(), path.end(), reinterpret_cast<wchar_t*>(files + 1));
    GlobalUnlock(drop);
    PostMessageW(window->handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    EXPECT_TRUE(waitUntil([&] { return listRows(fileList()) == std::vector<std::string>{"in.pln"}; }));
}

// What another program adds to the folder shows in File1, the selection kept, nothing decoded.
TEST_F(BrowsingTest, ListsFollowTheDisk)
{
    writePlane("b.pln", "Bravo");
    openWindow();
    clickRow(0);
    writePlane("a.pln", "Alpha");
    EXPECT_TRUE(waitUntil([&] { return listRows(fileList()).size() == 2; }));
    EXPECT_EQ((std::vector<std::string>{"a.pln", "b.pln"}), listRows(fileList()));
    EXPECT_EQ(1, selectedRow(fileList()));
    EXPECT_EQ("Bravo", labelText("Label1"));
}

// A folder of many files fills File1 at once, every row readable.
TEST_F(BrowsingTest, ManyFilesFillAtOnce)
{
    for (int i = 0; i < 3000; ++i)
        std::ofstream(folder.path() / std::string("f").append(std::to_string(10000 + i)).append(".pln"));
    openWindow();
    ASSERT_EQ(3000, ListView_GetItemCount(fileList()));
    wchar_t text[64]{};
    ListView_GetItemText(fileList(), 2999, 0, text, 64);
    EXPECT_EQ("f12999.pln", bytesOf(text));
}

// Exit, File > Exit and the close box each end the program with status 0.
TEST_F(BrowsingTest, EveryWayOutEndsWithStatusZero)
{
    const std::vector<std::pair<const char*, std::function<void(HWND)>>> waysOut{
        {"File > Exit", [](HWND main) { PostMessageW(main, WM_COMMAND, MainWindow::exitCommand, 0); }},
        {"the close box", [](HWND main) { PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Exit", [](HWND main) {
             PostMessageW(GetDlgItem(GetDlgItem(main, MainWindow::panelId), MainWindow::exitButtonId), BM_CLICK, 0, 0);
         }},
    };
    for (const auto& [name, leave] : waysOut) {
        ViewerProgram program(viewerProgram, folder.text());
        EXPECT_NE(nullptr, program.window()) << name;
        if (program.window())
            leave(program.window());
        EXPECT_EQ(std::optional<DWORD>(0), program.exitStatus()) << name;
    }
}

}  // namespace

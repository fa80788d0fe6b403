#include "accessible_texts.h"
#include "window_test.h"

#include <oleacc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Made absolute while the process is still in the build's folder.
const std::filesystem::path sourceFolder = std::filesystem::absolute(std::getenv("AETHERVANE_SOURCE_DIR"));
const std::filesystem::path viewerProgram = std::filesystem::absolute(AETHERVANE_VIEWER_PROGRAM);

struct Releaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
using HeldObject = std::unique_ptr<IAccessible, Releaser>;

VARIANT childId(LONG child)
{
    VARIANT id;
    id.vt = VT_I4;
    id.lVal = child;
    return id;
}

// A text of an accessible object, empty where it has none.
std::string textOf(IAccessible& object, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), LONG child)
{
    BSTR text = nullptr;
    if ((object.*get)(childId(child), &text) != S_OK || !text)
        return {};
    std::string bytes = bytesOf(std::wstring_view(text, SysStringLen(text)));
    SysFreeString(text);
    return bytes;
}

// What a screen reader reads of an object and its child (CHILDID_SELF: the object itself).
struct Reading {
    std::string name, description, value;
    LONG role = 0;
};

Reading readingOf(IAccessible& object, LONG child)
{
    VARIANT role;
    VariantInit(&role);
    object.get_accRole(childId(child), &role);
    return {textOf(object, &IAccessible::get_accName, child), textOf(object, &IAccessible::get_accDescription, child),
            textOf(object, &IAccessible::get_accValue, child), role.vt == VT_I4 ? role.lVal : 0};
}

// A window's client area read as a screen reader reads it: through the object
// that AccessibleObjectFromWindow gives.
Reading read(HWND control, LONG child = CHILDID_SELF)
{
    IAccessible* object = nullptr;
    if (AccessibleObjectFromWindow(control, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&object)) !=
        S_OK || !object) {
        ADD_FAILURE() << "no accessible object";
        return {};
    }
    return readingOf(*HeldObject(object), child);
}

// A focus or description change told to assistive technology, with what a
// screen reader that takes its object by AccessibleObjectFromEvent reads then.
struct ToldEvent {
    DWORD event;
    HWND window;
    LONG object, child;
    Reading reading;
};

// Records what the window tells assistive technology, as a screen reader's hook gets it.
class EventRecorder {
public:
    EventRecorder()
    {
        current = this;
        hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr, record,
                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    ~EventRecorder()
    {
        UnhookWinEvent(hook);
        current = nullptr;
    }

    std::vector<ToldEvent> told;

    std::vector<ToldEvent> toldFor(HWND window, DWORD event) const
    {
        std::vector<ToldEvent> found;
        std::ranges::copy_if(told, std::back_inserter(found),
                             [&](const ToldEvent& one) { return one.window == window && one.event == event; });
        return found;
    }

private:
    static void CALLBACK record(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
    {
        if (!current || (event != EVENT_OBJECT_FOCUS && event != EVENT_OBJECT_DESCRIPTIONCHANGE))
            return;
        ToldEvent told{event, window, object, child, {}};
        IAccessible* source = nullptr;
        VARIANT sourceChild;
        VariantInit(&sourceChild);
        if (AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &source,
                                      &sourceChild) == S_OK && source)
            told.reading = readingOf(*HeldObject(source), sourceChild.vt == VT_I4 ? sourceChild.lVal : CHILDID_SELF);
        current->told.push_back(told);
    }

    static inline EventRecorder* current = nullptr;
    HWINEVENTHOOK hook = nullptr;
};

// Windows' list view tells the focus on a row while it handles the key that
// moved it there; Wine's tells none. This stands in for it, on File1.
LRESULT CALLBACK tellRowFocus(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR)
{
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(list, tellRowFocus, id);
    if (message != WM_KEYDOWN)
        return DefSubclassProc(list, message, wParam, lParam);
    const int before = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
    const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
    if (const int row = ListView_GetNextItem(list, -1, LVNI_FOCUSED); row >= 0 && row != before)
        NotifyWinEvent(EVENT_OBJECT_FOCUS, list, OBJID_CLIENT, row + 1);
    return result;
}

class AccessibilityTest : public WindowTest {
protected:
    void writeSample(const std::string& name) const
    {
        std::filesystem::copy_file(sourceFolder / "samples" / name, folder.path() / name);
    }
    HWND controlNamed(std::string_view name) const
    {
        const std::pair<std::string_view, int> ids[]{{"Pic1", MainWindow::panelId},
                                                     {"File1", MainWindow::fileListId},
                                                     {"Dir1", MainWindow::folderListId},
                                                     {"Drive1", MainWindow::driveListId},
                                                     {"Command1", MainWindow::exitButtonId}};
        return control(std::ranges::find(ids, name, &std::pair<std::string_view, int>::first)->second);
    }
};

// Each control that takes the focus reads the core's name and description,
// with the role that Windows gives it; Drive1's value is the drive shown,
// and its name stays whichever drive that is.
TEST_F(AccessibilityTest, ControlsReadTheirNamesAndRoles)
{
    openWindow();
    const std::pair<std::string_view, LONG> roles[]{{"Pic1", ROLE_SYSTEM_PANE},
                                                    {"File1", ROLE_SYSTEM_LIST},
                                                    {"Dir1", ROLE_SYSTEM_OUTLINE},
                                                    {"Drive1", ROLE_SYSTEM_COMBOBOX},
                                                    {"Command1", ROLE_SYSTEM_PUSHBUTTON}};
    for (const auto& [control, role] : roles) {
        const ControlText& text = *std::ranges::find(controlTexts, control, &ControlText::control);
        const Reading reading = read(controlNamed(control));
        EXPECT_EQ(text.name, reading.name) << control;
        EXPECT_EQ(text.description, reading.description) << control;
        EXPECT_EQ(role, reading.role) << control;
    }
    EXPECT_EQ("Plane browser", read(controlNamed("Pic1")).name);
    EXPECT_NE(std::string::npos, read(controlNamed("Pic1")).description.find("Typing n or a full stop asks to delete"));

    EXPECT_EQ(windowText(driveList()), read(driveList()).value);
    EXPECT_FALSE(read(driveList()).value.empty());
    const auto before = SendMessageW(driveList(), CB_GETCURSEL, 0, 0);
    SetFocus(driveList());
    press(VK_DOWN);
    const auto shown = SendMessageW(driveList(), CB_GETCURSEL, 0, 0);
    ASSERT_NE(before, shown);
    EXPECT_EQ(window->viewer().drives().at(static_cast<std::size_t>(shown)).text, read(driveList()).value);
    EXPECT_EQ("Drives", read(driveList()).name);
}

// Tab round the panel tells each control as it takes the focus, by its name.
TEST_F(AccessibilityTest, TabTellsEachControlByName)
{
    writePlane("a.pln", "Alpha");
    openWindow();
    EventRecorder recorder;
    std::vector<std::string> heard;
    for (int step = 0; step < 5; ++step) {
        recorder.told.clear();
        press(VK_TAB);
        const auto focus = std::ranges::find_if(recorder.told, [](const ToldEvent& told) {
            return told.event == EVENT_OBJECT_FOCUS && told.child == CHILDID_SELF;
        });
        heard.push_back(focus == recorder.told.end() ? "(no focus told)" : focus->reading.name);
    }
    EXPECT_EQ((std::vector<std::string>{"Plane files", "Folders", "Drives", "Exit", "Plane browser"}), heard);
}

// Each value reads as its caption and its text, "blank" when empty, its
// description the tooltip's text; its window text stays the bare value.
TEST_F(AccessibilityTest, ValuesReadWithTheirCaptions)
{
    writeSample("quorrin.pln");
    openWindow();
    EXPECT_EQ("Weight: blank", read(label("Label15")).name);
    EXPECT_EQ("", labelText("Label15"));

    clickRow(0);
    EXPECT_EQ("Name: Swift Needle", read(label("Label1")).name);
    EXPECT_EQ("Weight: 5980", read(label("Label15")).name);
    EXPECT_EQ("Inner Wing Guns", read(label("Label25")).name);
    EXPECT_EQ("Inner Wing Guns: (2) .40 Cal", read(label("Label30")).name);
    EXPECT_EQ("Front: 2", read(label("Label45")).name);
    const Viewer& viewer = window->viewer();
    for (const LabelSpec& entry : labelSpecs) {
        if (!entry.field)
            continue;
        const Reading reading = read(label(entry.name));
        EXPECT_EQ(viewer.labelName(entry.field), reading.name) << entry.name;
        EXPECT_EQ(viewer.toolTip(entry.field), reading.description) << entry.name;
        EXPECT_EQ(ROLE_SYSTEM_STATICTEXT, reading.role) << entry.name;
        EXPECT_EQ(viewer.sheet().*entry.field, labelText(entry.name)) << entry.name;
    }
}

// After each decode, File1 and its selected row describe the plane, told as
// a description change of the row after the focus has come to it; Down tells
// the next plane, and Enter decodes the file again and tells it again.
TEST_F(AccessibilityTest, FileListDescribesEachDecodedPlane)
{
    writeSample("quorrin.pln");
    writeSample("ulbrane.pln");
    openWindow();
    EXPECT_EQ("", read(fileList()).description);
    SetWindowSubclass(fileList(), tellRowFocus, 1, 0);
    EventRecorder recorder;
    press(VK_TAB);
    press(VK_DOWN);
    ASSERT_EQ(0, selectedRow(fileList()));
    const std::string quorrin = window->viewer().planeDescription();
    EXPECT_TRUE(quorrin.starts_with("Name: Swift Needle, Plane Type: Quorrin, Max Speed: 438, Weight: 5980, "
                                    "Engine: Drummel V-1810 Nitro"))
        << quorrin;
    EXPECT_EQ(quorrin, read(fileList()).description);
    EXPECT_EQ(quorrin, read(fileList(), 1).description);
    EXPECT_EQ("", read(fileList(), 2).description);

    // Each step tells one description change, of the selected row, after
    // the focus event of the row where the focus moved, and no focus after it.
    const auto toldOnce = [&](LONG row, const std::string& start, bool focusMoved) {
        const std::vector<ToldEvent> changes = recorder.toldFor(fileList(), EVENT_OBJECT_DESCRIPTIONCHANGE);
        ASSERT_EQ(1u, changes.size());
        EXPECT_EQ(OBJID_CLIENT, changes[0].object);
        EXPECT_EQ(row, changes[0].child);
        EXPECT_TRUE(changes[0].reading.description.starts_with(start)) << changes[0].reading.description;
        const auto isFocus = [&](const ToldEvent& told) {
            return told.window == fileList() && told.event == EVENT_OBJECT_FOCUS;
        };
        const auto change = std::ranges::find(recorder.told, EVENT_OBJECT_DESCRIPTIONCHANGE, &ToldEvent::event);
        const auto focusOnRow =
            std::find_if(recorder.told.begin(), change, [&](const ToldEvent& told) { return isFocus(told) && told.child == row; });
        EXPECT_EQ(focusMoved, focusOnRow != change);
        EXPECT_TRUE(std::none_of(std::next(change), recorder.told.end(), isFocus));
        recorder.told.clear();
    };
    toldOnce(1, "Name: Swift Needle, ", true);

    press(VK_DOWN);
    toldOnce(2, "Name: Old Thunder, Plane Type: Ulbrane, ", true);
    EXPECT_EQ(window->viewer().planeDescription(), read(fileList(), 2).description);
    EXPECT_EQ("", read(fileList(), 1).description);

    writePlane("ulbrane.pln", "Repainted");
    press(VK_RETURN);
    EXPECT_EQ("Repainted", labelText("Label1"));
    toldOnce(2, "Name: Repainted, ", false);
    press(VK_RETURN);
    toldOnce(2, "Name: Repainted, ", false);
}

// A screen reader reads the running program from a process of its own: the
// objects cross over to it, File1 describing the plane given at the start.
TEST_F(AccessibilityTest, ProgramReadsToAnotherProcess)
{
    writeSample("quorrin.pln");
    const ComApartment screenReaders;
    ViewerProgram program(viewerProgram, pathOf("quorrin.pln"));
    ASSERT_NE(nullptr, program.window());
    const HWND panel = GetDlgItem(program.window(), MainWindow::panelId);
    EXPECT_EQ("Plane browser", read(panel).name);
    EXPECT_TRUE(read(GetDlgItem(panel, MainWindow::fileListId)).description.starts_with(
        "Name: Swift Needle, Plane Type: Quorrin, "));
    const HWND weight = GetDlgItem(program.window(), MainWindow::firstLabelId + static_cast<int>(labelRow("Label15")));
    EXPECT_EQ("Weight: 5980", read(weight).name);
    EXPECT_EQ("5980", windowText(weight));
    PostMessageW(program.window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(std::optional<DWORD>(0), program.exitStatus());
}

// The delete box reads "Delete: PATH" with a Yes and a No button.
TEST_F(AccessibilityTest, DeleteBoxReadsItsQuestionAndButtons)
{
    writePlane("a.pln", "Alpha");
    openWindow();
    clickRow(0);
    std::vector<std::string> texts, buttons;
    {
        BoxAnswerer user(IDNO, [&](HWND box) {
            for (HWND part = GetWindow(box, GW_CHILD); part; part = GetWindow(part, GW_HWNDNEXT)) {
                const std::string name = read(part).name;
                wchar_t type[16]{};
                GetClassNameW(part, type, 16);
                if (!IsWindowVisible(part) || name.empty())
                    continue;
                (std::wstring(type) == L"Button" ? buttons : texts).push_back(name);
            }
        });
        type(L'n');
        ASSERT_TRUE(user.seen);
    }
    EXPECT_EQ(std::vector<std::string>{"Delete: " + pathOf("a.pln")}, texts);
    std::ranges::sort(buttons);
    EXPECT_EQ((std::vector<std::string>{"No", "Yes"}), buttons);
    EXPECT_TRUE(exists("a.pln"));
}

// The keyboard alone browses files, folders and drives, deletes, copies the sheet and exits.
TEST_F(AccessibilityTest, KeyboardAloneDoesWhatTheMouseDoes)
{
    writePlane("a.pln", "Alpha");
    writePlane("b.pln", "Bravo");
    std::filesystem::create_directory(folder.path() / "hangar");
    writePlane("hangar/c.pln", "Charlie");
    openWindow();

    press(VK_TAB);
    ASSERT_EQ(fileList(), GetFocus());
    press(VK_DOWN);
    ASSERT_EQ("Alpha", labelText("Label1"));
    press('C', false, true);
    ASSERT_TRUE(OpenClipboard(window->handle()));
    const HANDLE copied = GetClipboardData(CF_UNICODETEXT);
    EXPECT_NE(std::string::npos, bytesOf(copied ? static_cast<const wchar_t*>(GlobalLock(copied)) : L"").find("Alpha"));
    if (copied)
        GlobalUnlock(copied);
    CloseClipboard();
    ModalBox::setNextAnswer(ModalBox::Answer::yes);
    type(L'.');
    EXPECT_FALSE(exists("a.pln"));

    press(VK_TAB);
    ASSERT_EQ(folderList(), GetFocus());
    press(VK_DOWN);
    press(VK_RETURN);
    EXPECT_EQ(pathOf("hangar"), window->viewer().folder());
    EXPECT_EQ(std::vector<std::string>{"c.pln"}, listRows(fileList()));

    press(VK_TAB);
    ASSERT_EQ(driveList(), GetFocus());
    press(VK_F4);
    ASSERT_TRUE(SendMessageW(driveList(), CB_GETDROPPEDSTATE, 0, 0));
    press(VK_END);
    press(VK_RETURN);
    const std::size_t last = window->viewer().drives().size() - 1;
    EXPECT_EQ(last, window->viewer().currentDrive());
    EXPECT_TRUE(window->viewer().folder().starts_with(window->viewer().drives()[last].root.substr(0, 2)));

    press(VK_TAB);
    ASSERT_EQ(control(MainWindow::exitButtonId), GetFocus());
    press(VK_SPACE);
    EXPECT_FALSE(handleWaiting());
}

}  // namespace

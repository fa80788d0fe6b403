#pragma once

#include <windows.h>

#include <memory>
#include <string>

// What a screen reader reads of a control where the system's own accessible
// object would read something else: its name, its description and its role.
// An empty text leaves the system's; everything else (state, place, rows,
// focus) is the system's object's, for Narrator (through UI Automation's
// proxy for MSAA) as for NVDA.
struct AccessibleText {
    std::wstring name;
    std::wstring description;
    LONG role = 0;  // ROLE_SYSTEM_…, as Windows' own objects have it; 0: the system's
    // A list view's selected row reads the description too: in a list, the
    // row is what a screen reader has as the focus.
    bool selectedRowDescribed = false;
    // The value is the window's text, as Windows reads a drop-down list's
    // (Wine's objects read none).
    bool valueIsWindowText = false;
};

// Answers WM_GETOBJECT for control's client area with the system's own
// object reading text over it, from now until the control is destroyed. The
// text may change at any time; a screen reader may keep the object longer
// than the control lives, and so shares it.
std::shared_ptr<AccessibleText> makeAccessible(HWND control, LONG role);

// Tells assistive technology that control's description changed: that of
// its selected row where text describes the row, else its own.
void tellDescriptionChanged(HWND control, const AccessibleText& text);

// The window's thread as a single-threaded COM apartment, through which the
// accessible objects are handed out, for as long as it lives.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool entered;
};

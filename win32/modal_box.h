#pragma once

#include <windows.h>

#include <string>

// The window's modal boxes: the system's message box, owned by the window,
// with the application's title and plain text. A test sets the answer that
// the next box gets without being shown; every other box is shown and waits
// for the user.
class ModalBox {
public:
    enum class Answer { none, yes, no };

    // Yes and No, Yes the default, no icon; true for Yes.
    static bool askYesNo(HWND owner, const std::string& text);
    // OK, with the warning icon.
    static void warn(HWND owner, const std::string& text);

    static void setNextAnswer(Answer answer) { nextAnswer = answer; }

private:
    static int show(HWND owner, const std::string& text, UINT type);

    static inline Answer nextAnswer = Answer::none;
};

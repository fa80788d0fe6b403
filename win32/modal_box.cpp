/*
 * Sends both kinds of box through show, which uses up a preset answer or runs the system's box and
 * restores the focus.
 */
#include "modal_box.h"

#include "wide_text.h"
#include "window_title.h"

#include <utility>

bool ModalBox::askYesNo(HWND owner, const std::string& text)
{
    return show(owner, text, MB_YESNO | MB_DEFBUTTON1) == IDYES;
}

void ModalBox::warn(HWND owner, const std::string& text)
{
    show(owner, text, MB_OK | MB_ICONWARNING);
}

int ModalBox::show(HWND owner, const std::string& text, UINT type)
{
    // The exchange clears the answer, so it serves one box; Answer::no gives IDNO under MB_YESNO,
    // otherwise IDOK.
    if (const Answer answer = std::exchange(nextAnswer, Answer::none); answer != Answer::none)
        return answer == Answer::yes ? IDYES : type & MB_YESNO ? IDNO : IDOK;
    // The box takes the focus; the control that had it gets it back.
    const HWND focus = GetFocus();
    const int pressed = MessageBoxW(owner, wideText(text).c_str(), wideText(applicationTitle).c_str(), type | MB_APPLMODAL);
    // Messages handled while the box was open may have destroyed that control.
    if (focus && IsWindow(focus))
        SetFocus(focus);
    return pressed;
}

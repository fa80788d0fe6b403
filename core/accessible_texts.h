#pragma once

#include "plane_sheet.h"
#include "sheet_origins.h"

#include <array>
#include <string>
#include <string_view>

// What assistive technology reads in the window: the same plain words in
// every window, whatever draws it. None of these texts is ever drawn.

// The controls that take the focus: the name a screen reader says when one
// gets it and, where it helps, what the control does.
struct ControlText {
    const char* control;  // its name in the layout
    const char* name;
    const char* description;  // empty: none; File1's is the plane decoded last
};

inline constexpr std::array<ControlText, 5> controlTexts{{
    {"Pic1", "Plane browser",
     "Tab moves to the plane files, the folders, the drives and Exit. Typing n or a full stop asks to delete "
     "the selected file; Control+C copies the sheet."},
    {"File1", "Plane files", ""},
    {"Dir1", "Folders", "Enter opens the folder."},
    {"Drive1", "Drives", ""},
    {"Command1", "Exit", ""},
}};

// The caption that the title box is read with.
inline constexpr std::string_view titleCaption = "Name:";
// What an empty text is read as.
inline constexpr std::string_view emptyText = "blank";

// The accessible name of the label that shows field: its caption and its
// text, "Weight: 5980", or for a payload slot the slot's own caption, "Inner
// Wing Guns: (2) .40 Cal"; a payload slot's caption label is named by its text.
std::string labelName(std::string PlaneSheet::*field, const PlaneSheet& sheet);

// The sheet as a screen reader reads it from File1 after a decode: the name,
// type, maximum speed and weight, then the rest of the sheet in its order,
// each with its caption. A file that could not be read is said first, and the
// fields that the last decode left as earlier decodes wrote them last. Empty
// before any decode.
std::string planeDescription(const PlaneSheet& sheet, const SheetOrigins& origins);

#pragma once

#include "plane_sheet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A colour as 0xAARRGGBB, as every toolkit takes it.
using Argb = std::uint32_t;

// Every control's place and size, in twips as the layout was drawn: 1440
// twips are one inch, so 15 twips are one pixel at 96 dots per inch. Halves
// round up.
constexpr int pixels(int twips, int dotsPerInch = 96) { return (2 * twips * dotsPerInch + 1440) / 2880; }

inline constexpr int clientWidth = 9990;
inline constexpr int clientHeight = 6720;
inline constexpr int clientLeftOnScreen = 1995;
inline constexpr int clientTopOnScreen = 2025;

inline constexpr Argb windowBackground = 0xFF000000;
inline constexpr Argb lineColour = 0xFFC0C0C0;
inline constexpr int lineWidth = 2;

struct FontSpec {
    double pointSize;
    bool bold;
    bool underline;
};

inline constexpr const char* fontFace = "MS Sans Serif";
inline constexpr FontSpec defaultFont{8, false, false};

// Where fontFace is missing, the first of these that the system has stands in
// for it everywhere: narrow faces of the same metrics, with the letters set
// 4% closer, so that every fixed text shows whole on one line in its box
// ("Rudder Torque:" takes 70.3 of its 73 pixels at 9.75 pt).
inline constexpr std::array<const char*, 2> standInFaces{"Liberation Sans Narrow", "Arial Narrow"};
inline constexpr double letterSpacingPercent = 96;

// The user's system colours that some labels take as their background.
enum class SystemColour { buttonText, menuText, windowText };

struct LabelLook {
    Argb text;
    SystemColour background;
    FontSpec font;
    bool titleBox;  // a thin border and centred text
};

namespace look {
inline constexpr LabelLook title{0xFFFFFFC0, SystemColour::menuText, {18, true, false}, true};
inline constexpr LabelLook heading{0xFFFF00FF, SystemColour::buttonText, {12, true, true}, false};
inline constexpr LabelLook caption{0xFF00FF00, SystemColour::buttonText, {9.75, false, false}, false};
inline constexpr LabelLook leftValue{0xFF8080FF, SystemColour::buttonText, {9.75, false, false}, false};
inline constexpr LabelLook rightValue{0xFF0000FF, SystemColour::buttonText, {9.75, false, false}, false};
inline constexpr LabelLook slotCaption{0xFF00FF00, SystemColour::buttonText, defaultFont, false};
inline constexpr LabelLook slotValue{0xFF0000FF, SystemColour::buttonText, defaultFont, false};
inline constexpr LabelLook credit{0xFFFFFFC0, SystemColour::buttonText, defaultFont, false};
inline constexpr LabelLook version{0xFFFFFFC0, SystemColour::menuText, defaultFont, false};
}  // namespace look

struct LabelSpec {
    const char* name;
    const LabelLook* look;
    int left, top, width, height;
    const char* text;
    std::string PlaneSheet::*field;  // nullptr: the text never changes
};

inline constexpr const char* creditText = "For Aethervane pilots";

// All labels, front first.
inline constexpr std::array<LabelSpec, 45> labelSpecs{{
    {"Label38", &look::credit, 840, 6360, 1815, 255, creditText, nullptr},
    {"Label16", &look::leftValue, 1440, 3480, 1095, 255, "", &PlaneSheet::maxWeight},
    {"lblVersion2", &look::version, 3840, 6360, 1815, 255, "", nullptr},
    {"Label23", &look::leftValue, 1440, 1320, 1335, 255, "", &PlaneSheet::planeType},
    {"Label22", &look::caption, 240, 1320, 1095, 255, "Plane Type:", nullptr},
    {"Label21", &look::heading, 240, 960, 1815, 375, "Plane", nullptr},
    {"Label45", &look::rightValue, 4680, 4200, 735, 255, "", &PlaneSheet::armorFront},
    {"Label44", &look::caption, 3600, 4920, 1095, 255, "Right Wing:", nullptr},
    {"Label43", &look::caption, 3600, 4680, 1095, 255, "Left Wing:", nullptr},
    {"Label42", &look::caption, 3600, 4440, 1095, 255, "Rear:", nullptr},
    {"Label41", &look::caption, 3600, 4200, 1095, 255, "Front:", nullptr},
    {"Label40", &look::heading, 3600, 3840, 1695, 375, "Armor", nullptr},
    {"Label37", &look::rightValue, 4680, 4920, 615, 255, "", &PlaneSheet::armorRightWing},
    {"Label36", &look::rightValue, 4680, 4680, 615, 255, "", &PlaneSheet::armorLeftWing},
    {"Label35", &look::rightValue, 4680, 4440, 615, 255, "", &PlaneSheet::armorRear},
    {"Label34", &look::rightValue, 4680, 3360, 1095, 255, "", &PlaneSheet::hardpoints},
    {"Label33", &look::slotValue, 5160, 2760, 1815, 255, "N/A", &PlaneSheet::guns4},
    {"Label32", &look::slotValue, 5160, 2280, 1815, 255, "N/A", &PlaneSheet::guns3},
    {"Label31", &look::slotValue, 5160, 1800, 1815, 255, "N/A", &PlaneSheet::guns2},
    {"Label30", &look::slotValue, 5160, 1320, 1815, 255, "N/A", &PlaneSheet::guns1},
    {"Label29", &look::caption, 3600, 3360, 1095, 255, "Hardpoints:", nullptr},
    {"Label28", &look::slotCaption, 3600, 2760, 1455, 495, "Guns4", &PlaneSheet::gunsCaption4},
    {"Label27", &look::slotCaption, 3600, 2280, 1455, 375, "Guns3", &PlaneSheet::gunsCaption3},
    {"Label26", &look::slotCaption, 3600, 1800, 1455, 375, "Guns2", &PlaneSheet::gunsCaption2},
    {"Label25", &look::slotCaption, 3600, 1320, 1455, 375, "Guns1", &PlaneSheet::gunsCaption1},
    {"Label24", &look::heading, 3600, 960, 1095, 375, "Payloads", nullptr},
    {"Label20", &look::leftValue, 1440, 5040, 1095, 255, "", &PlaneSheet::dragFactor},
    {"Label19", &look::leftValue, 1440, 4800, 1095, 255, "", &PlaneSheet::rudderTorque},
    {"Label18", &look::leftValue, 1440, 4560, 1095, 255, "", &PlaneSheet::pitchTorque},
    {"Label17", &look::leftValue, 1440, 4320, 1095, 255, "", &PlaneSheet::rollTorque},
    {"Label15", &look::leftValue, 1440, 3240, 1095, 255, "", &PlaneSheet::weight},
    {"Label14", &look::leftValue, 1440, 2400, 1095, 255, "", &PlaneSheet::maxSpeed},
    {"Label13", &look::leftValue, 960, 2160, 2175, 255, "", &PlaneSheet::engine},
    {"Label12", &look::heading, 240, 3960, 1815, 375, "Characteristics", nullptr},
    {"Label11", &look::heading, 240, 2880, 1815, 375, "Capacities", nullptr},
    {"Label10", &look::heading, 240, 1800, 1815, 375, "Power Plant", nullptr},
    {"Label9", &look::caption, 240, 5040, 1095, 255, "Drag Factor:", nullptr},
    {"Label8", &look::caption, 240, 4800, 1095, 255, "Rudder Torque:", nullptr},
    {"Label7", &look::caption, 240, 4560, 1095, 255, "Pitch Torque:", nullptr},
    {"Label6", &look::caption, 240, 4320, 1095, 255, "Roll Torque:", nullptr},
    {"Label5", &look::caption, 240, 3480, 1095, 255, "Max Weight:", nullptr},
    {"Label4", &look::caption, 240, 3240, 1095, 255, "Weight:", nullptr},
    {"Label3", &look::caption, 240, 2400, 1095, 255, "Max Speed:", nullptr},
    {"Label2", &look::caption, 240, 2160, 1095, 255, "Engine:", nullptr},
    {"Label1", &look::title, 720, 120, 3735, 495, "", &PlaneSheet::planeName},
}};

// The row of the label called name, or labelSpecs.size() where none is.
constexpr std::size_t labelRow(std::string_view name)
{
    std::size_t row = 0;
    while (row < labelSpecs.size() && std::string_view(labelSpecs[row].name) != name)
        ++row;
    return row;
}

// The caption beside each value label, by the caption label's name; a payload
// slot's caption is the label that shows its caption field. The title box has
// no caption.
struct ValueCaption {
    std::string PlaneSheet::*value;
    const char* captionLabel;
};

inline constexpr std::array<ValueCaption, 18> valueCaptions{{
    {&PlaneSheet::planeType, "Label22"},
    {&PlaneSheet::engine, "Label2"},
    {&PlaneSheet::maxSpeed, "Label3"},
    {&PlaneSheet::weight, "Label4"},
    {&PlaneSheet::maxWeight, "Label5"},
    {&PlaneSheet::rollTorque, "Label6"},
    {&PlaneSheet::pitchTorque, "Label7"},
    {&PlaneSheet::rudderTorque, "Label8"},
    {&PlaneSheet::dragFactor, "Label9"},
    {&PlaneSheet::guns1, "Label25"},
    {&PlaneSheet::guns2, "Label26"},
    {&PlaneSheet::guns3, "Label27"},
    {&PlaneSheet::guns4, "Label28"},
    {&PlaneSheet::hardpoints, "Label29"},
    {&PlaneSheet::armorFront, "Label41"},
    {&PlaneSheet::armorRear, "Label42"},
    {&PlaneSheet::armorLeftWing, "Label43"},
    {&PlaneSheet::armorRightWing, "Label44"},
}};

struct LineSpec {
    const char* name;
    int x1, y1, x2, y2;
};

// The frames around the plane and payload labels.
inline constexpr std::array<LineSpec, 8> lineSpecs{{
    {"Line1", 3480, 840, 3480, 5520},
    {"Line2", 3480, 840, 7080, 840},
    {"Line3", 3480, 5520, 7080, 5520},
    {"Line4", 7080, 840, 7080, 5520},
    {"Line5", 120, 840, 120, 5520},
    {"Line6", 120, 840, 3240, 840},
    {"Line7", 3240, 840, 3240, 5520},
    {"Line8", 3240, 5520, 120, 5520},
}};

struct BoxSpec {
    int left, top, width, height;
};

// The browser panel, and its controls relative to its inner area.
inline constexpr BoxSpec panelBox{7320, 120, 2540, 6375};
inline constexpr Argb panelBackground = 0xFF404040;
inline constexpr SystemColour panelText = SystemColour::windowText;  // though it draws no text
inline constexpr BoxSpec fileListBox{0, 120, 2535, 3345};
inline constexpr BoxSpec folderListBox{0, 3600, 2535, 1665};
inline constexpr BoxSpec driveListBox{120, 5400, 2295, 315};
inline constexpr BoxSpec exitButtonBox{120, 5880, 2295, 375};
inline constexpr Argb listBackground = 0xFF000000;
inline constexpr Argb listText = 0xFFFFFFFF;

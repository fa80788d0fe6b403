/*
 * Appends a sheet to a string in two passes over one constant table of lines. The first pass finds
 * the longest caption, and the second writes each caption, pads it to that width and adds its
 * value. Four captions come from the sheet itself, so the width has to be measured anew for each
 * call.
 */
#include "sheet_text.h"

#include "display_name.h"

#include <algorithm>

namespace {

// A line uses one of the two captions, and captionText decides: where it is null, the fixed
// caption holds.
struct TextLine {
    std::string_view caption;             // empty: the caption is the sheet's own text
    std::string PlaneSheet::*captionText; // for payload slots
    std::string PlaneSheet::*value;
};

// The window's labels, top to bottom, left frame before right frame.
constexpr TextLine textLines[] = {
    {"Name:", nullptr, &PlaneSheet::planeName},
    {"Plane Type:", nullptr, &PlaneSheet::planeType},
    {"Engine:", nullptr, &PlaneSheet::engine},
    {"Max Speed:", nullptr, &PlaneSheet::maxSpeed},
    {"Weight:", nullptr, &PlaneSheet::weight},
    {"Max Weight:", nullptr, &PlaneSheet::maxWeight},
    {"Roll Torque:", nullptr, &PlaneSheet::rollTorque},
    {"Pitch Torque:", nullptr, &PlaneSheet::pitchTorque},
    {"Rudder Torque:", nullptr, &PlaneSheet::rudderTorque},
    {"Drag Factor:", nullptr, &PlaneSheet::dragFactor},
    {{}, &PlaneSheet::gunsCaption1, &PlaneSheet::guns1},
    {{}, &PlaneSheet::gunsCaption2, &PlaneSheet::guns2},
    {{}, &PlaneSheet::gunsCaption3, &PlaneSheet::guns3},
    {{}, &PlaneSheet::gunsCaption4, &PlaneSheet::guns4},
    {"Hardpoints:", nullptr, &PlaneSheet::hardpoints},
    {"Front:", nullptr, &PlaneSheet::armorFront},
    {"Rear:", nullptr, &PlaneSheet::armorRear},
    {"Left Wing:", nullptr, &PlaneSheet::armorLeftWing},
    {"Right Wing:", nullptr, &PlaneSheet::armorRightWing},
};

// A payload slot's caption is its sheet text and a colon.
std::size_t captionLength(const TextLine& line, const PlaneSheet& sheet)
{
    // Has to match what writeCaption appends, or the column breaks: "Guns1" counts 6 with its
    // colon.
    return line.captionText ? (sheet.*line.captionText).size() + 1 : line.caption.size();
}

void writeCaption(std::string& out, const TextLine& line, const PlaneSheet& sheet)
{
    if (line.captionText)
        out.append(sheet.*line.captionText).push_back(':');
    else
        out += line.caption;
}

}  // namespace

void writeTextSheet(std::string& out, std::string_view file, const PlaneSheet& sheet)
{
    std::size_t width = 0;
    for (const TextLine& line : textLines)
        width = std::max(width, captionLength(line, sheet));
    out += escapedName(file);
    out += '\n';
    for (const TextLine& line : textLines) {
        out += "  ";
        writeCaption(out, line, sheet);
        // No caption is longer than width, so the unsigned subtraction can't wrap and at least one
        // space follows. With a width of 18, "Name:" gets 18 + 1 - 5 = 14 spaces.
        out.append(width + 1 - captionLength(line, sheet), ' ');
        out += sheet.*line.value;
        out += '\n';
    }
    // The blank line parts this record from the next one appended to the same string.
    out += '\n';
}

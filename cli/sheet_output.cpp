#include "sheet_output.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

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

std::string captionOf(const TextLine& line, const PlaneSheet& sheet)
{
    return line.captionText ? sheet.*line.captionText + ":" : std::string(line.caption);
}

}  // namespace

void writeTextSheet(std::ostream& out, std::string_view file, const PlaneSheet& sheet)
{
    std::size_t width = 0;
    for (const TextLine& line : textLines)
        width = std::max(width, captionOf(line, sheet).size());
    out << file << '\n';
    for (const TextLine& line : textLines) {
        const std::string caption = captionOf(line, sheet);
        out << "  " << caption << std::string(width + 1 - caption.size(), ' ') << sheet.*line.value << '\n';
    }
    out << '\n';
}

void writeJsonSheet(std::ostream& out, std::string_view file, const PlaneSheet& sheet)
{
    nlohmann::ordered_json object;
    object["file"] = file;
    for (const SheetField& field : sheetFields)
        object[std::string(field.name)] = sheet.*field.text;
    // File names need not be UTF-8: invalid bytes become U+FFFD rather than an error.
    out << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

std::string csvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void writeCsvHeader(std::ostream& out)
{
    out << "file";
    for (const SheetField& field : sheetFields)
        out << ',' << field.name;
    out << "\r\n";
}

void writeCsvSheet(std::ostream& out, std::string_view file, const PlaneSheet& sheet)
{
    out << csvField(file);
    for (const SheetField& field : sheetFields)
        out << ',' << csvField(sheet.*field.text);
    out << "\r\n";
}

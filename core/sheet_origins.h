#pragma once

#include "plane_reading.h"
#include "plane_sheet.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// What the window knows beyond one decode: for each sheet field, which file's
// decode last wrote its text and where that text came from, and which file
// was decoded last. The field map texts themselves come from fieldOrigin.
class SheetOrigins {
public:
    // Takes in the decode of the file at path, named name, that read reading.
    void record(const std::string& path, std::string_view name, const PlaneReading& reading,
                std::string_view decimalSeparator);

    // Where field's shown text came from, in one to three lines: the last
    // decode's origin when it wrote the field; otherwise "kept from NAME: "
    // and why the last decode left it, or, when the last decode could not read
    // its file, that file's name and the reason, then "kept from NAME".
    std::string originOf(std::string PlaneSheet::*field) const;

    // sheet in planesheet's text format, under the path of the file decoded
    // last; before any decode, under an empty line.
    std::string copyText(const PlaneSheet& sheet) const;

    // The file decoded last, by its path and name, and why it could not be
    // read, if it could not.
    struct LastDecode {
        std::string path;
        std::string name;
        std::error_code failure;
    };
    // Nothing before any decode.
    const std::optional<LastDecode>& lastDecode() const { return last; }
    // The last decode left field's text as an earlier one wrote it.
    bool kept(std::string PlaneSheet::*field) const;

private:
    struct FieldOrigins {
        std::optional<std::string> writer;  // the name of the file whose decode wrote the text
        std::string written;                // where that decode took the text from
        bool kept = false;                  // the last decode did not write it
        std::string whyKept;                // and why not
    };

    static std::string keptFrom(const FieldOrigins& origins);

    std::array<FieldOrigins, sheetFields.size()> fields;
    std::optional<LastDecode> last;
};

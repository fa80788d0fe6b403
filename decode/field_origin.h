#pragma once

#include "plane_reading.h"
#include "plane_sheet.h"

#include <string>
#include <string_view>

// Where a sheet field's text came from, as a person reads it: one to three
// short lines, plain text, split by line feeds.
struct FieldOrigin {
    bool written = false;
    // Written: the field's caption, then its source, e.g. "Weight: raw word at
    // offsets 60–61, bytes 72 1f". Not written: why this decode left the field
    // alone, e.g. "this file's type code 37.5 matches no plane type (…)"; the
    // text shown is then the one that an earlier decode left.
    std::string text;
};

// Numbers in the text use decimalSeparator, as the sheet's armour texts do.
FieldOrigin fieldOrigin(const PlaneReading& reading, std::string PlaneSheet::*field,
                        std::string_view decimalSeparator = ".");

/*
 * Remembers, for each sheet field, which decode last wrote it and whether the latest one left it
 * alone, and words that for display. record takes in each decode in turn, and the other methods
 * read what it left. The entries of fields stand in the order of sheetFields.
 */
#include "sheet_origins.h"

#include "display_name.h"
#include "field_origin.h"
#include "sheet_text.h"

#include <algorithm>

namespace {

// field must be one of sheetFields; for another the result would be one past the last entry.
std::size_t indexOf(std::string PlaneSheet::*field)
{
    return static_cast<std::size_t>(std::ranges::find(sheetFields, field, &SheetField::text) - sheetFields.begin());
}

}  // namespace

void SheetOrigins::record(const std::string& path, std::string_view name, const PlaneReading& reading,
                          std::string_view decimalSeparator)
{
    for (std::size_t i = 0; i < sheetFields.size(); ++i) {
        FieldOrigin origin = fieldOrigin(reading, sheetFields[i].text, decimalSeparator);
        FieldOrigins& field = fields[i];
        field.kept = !origin.written;
        // A field left alone keeps its writer and written text. If A writes it and B does not,
        // originOf gives "kept from A: " and B's reason.
        if (origin.written) {
            field.writer = std::string(name);
            field.written = std::move(origin.text);
        } else {
            field.whyKept = std::move(origin.text);
        }
    }
    last = LastDecode{path, std::string(name), reading.fileError};
}

std::string SheetOrigins::originOf(std::string PlaneSheet::*field) const
{
    if (!last)
        return "the window's initial text";
    const FieldOrigins& origins = fields[indexOf(field)];
    if (!origins.kept)
        return origins.written;
    // The file that could not be read is named first, so that its reason is
    // not taken for one of the file that the text is kept from.
    if (last->failure)
        return escapedName(last->name) + ": " + origins.whyKept + "\n" + keptFrom(origins);
    return keptFrom(origins) + ": " + origins.whyKept;
}

bool SheetOrigins::kept(std::string PlaneSheet::*field) const
{
    return last && fields[indexOf(field)].kept;
}

// writer is empty as long as no recorded decode has written the field.
std::string SheetOrigins::keptFrom(const FieldOrigins& origins)
{
    return origins.writer ? "kept from " + escapedName(*origins.writer) : "kept as the window's initial text";
}

std::string SheetOrigins::copyText(const PlaneSheet& sheet) const
{
    std::string text;
    writeTextSheet(text, last ? last->path : std::string(), sheet);
    return text;
}

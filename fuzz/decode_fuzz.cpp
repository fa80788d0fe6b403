// Decodes arbitrary bytes and checks what any decode must give.
#include "decode_pass.h"
#include "field_origin.h"
#include "payload_slots.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool isPayloadText(const std::string& text)
{
    return text == "N/A" || std::ranges::any_of(calibreTable, [&text](const CalibreEntry& calibre) {
               return text == calibre.single || text == calibre.paired;
           });
}

// No decode writes a control character, so this text marks a field left alone.
constexpr const char* untouched = "\x01";

// The reading says which fields the decode wrote, and has an origin for each.
bool readingMatchesSheet(const PlaneReading& reading, const PlaneSheet& sheet)
{
    return std::ranges::all_of(sheetFields, [&](const SheetField& field) {
        const FieldOrigin origin = fieldOrigin(reading, field.text, ",");
        return origin.written == (sheet.*field.text != untouched) && !origin.text.empty();
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PlaneSheet sheet;
    decodePlaneBytes({data, size}, sheet, ",");
    PlaneSheet again = sheet;
    decodePlaneBytes({data, size}, again, ",");
    const bool payloadsValid = isPayloadText(sheet.guns1) && isPayloadText(sheet.guns2) &&
                               isPayloadText(sheet.guns3) && isPayloadText(sheet.guns4);
    PlaneSheet marked;
    for (const SheetField& field : sheetFields)
        marked.*field.text = untouched;
    const PlaneReading reading = decodePlaneBytes({data, size}, marked, ",");
    if (!(again == sheet) || !payloadsValid || sheet.planeName.size() > maxNameLength ||
        !readingMatchesSheet(reading, marked))
        std::abort();
    return 0;
}

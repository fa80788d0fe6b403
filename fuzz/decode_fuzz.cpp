// Decodes arbitrary bytes and checks what any decode must give.
#include "decode_pass.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PlaneSheet sheet;
    decodePlaneBytes({data, size}, sheet, ",");
    PlaneSheet again = sheet;
    decodePlaneBytes({data, size}, again, ",");
    const bool payloadsValid = isPayloadText(sheet.guns1) && isPayloadText(sheet.guns2) &&
                               isPayloadText(sheet.guns3) && isPayloadText(sheet.guns4);
    if (!(again == sheet) || !payloadsValid || sheet.planeName.size() > maxNameLength)
        std::abort();
    return 0;
}

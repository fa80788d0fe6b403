#include "payload_slots.h"

#include <algorithm>

std::int16_t foldMask(std::int16_t mask)
{
    // In 1/256 units: (mask + 65536) / 256 - 128 has whole part high - 128
    // and fraction low / 256.
    const int units = mask + 65536;
    const int whole = (units >> 8) - 128;
    const int fraction = units & 0xFF;
    const bool roundUp = fraction > 128 || (fraction == 128 && whole % 2 != 0);
    return static_cast<std::int16_t>(whole + (roundUp ? 1 : 0));
}

std::int16_t effectiveMask(PayloadRule rule, std::int16_t mask)
{
    const bool folds = rule == PayloadRule::foldedMask && mask < 0 && mask != INT16_MIN;
    return folds ? foldMask(mask) : mask;
}

bool maskTestPasses(PayloadRule rule, std::int16_t effectiveMask, int threshold)
{
    // int arithmetic: exact for every mask, -32768 included.
    if (rule == PayloadRule::scaledMask)
        return effectiveMask >= 256 * threshold;
    return effectiveMask - threshold >= 0;
}

SlotDecision decideSlot(bool maskPasses, std::int16_t slotFlag)
{
    if (slotFlag != 0)
        return SlotDecision::none;
    return maskPasses ? SlotDecision::paired : SlotDecision::single;
}

const CalibreEntry* findCalibre(double calibreCode)
{
    const auto row = std::ranges::find_if(calibreTable,
                                          [calibreCode](const CalibreEntry& entry) { return entry.calibreCode == calibreCode; });
    return row == calibreTable.end() ? nullptr : &*row;
}

void decodePayloadSlots(PlaneBytes bytes, PayloadRule rule, PlaneSheet& sheet)
{
    for (const PayloadSlot& slot : payloadSlots) {
        const std::int16_t mask = effectiveMask(rule, readWord(bytes, position::slotMask));
        const SlotDecision decision =
            decideSlot(maskTestPasses(rule, mask, slot.threshold), readWord(bytes, slot.flagPosition));
        std::string& value = sheet.*slot.value;
        if (decision == SlotDecision::none) {
            value = emptySlotText;
            continue;
        }
        if (const CalibreEntry* calibre = findCalibre(scaled(readWord(bytes, slot.calibrePosition))))
            value = decision == SlotDecision::paired ? calibre->paired : calibre->single;
    }
}

/*
 * Works out which text each payload slot puts on a plane's sheet. readPayloadSlots() reads one
 * mask for all slots, adapts it to the rule and compares it with each slot's threshold. That
 * result and the slot's flag choose none, single or paired, and the calibre code finds the table
 * row that holds the text. applyPayloadSlots() then writes the texts to the sheet.
 */
#include "payload_slots.h"

#include <algorithm>

std::int16_t foldMask(std::int16_t mask)
{
    // In 1/256 units: (mask + 65536) / 256 - 128 has whole part high - 128
    // and fraction low / 256.
    const int units = mask + 65536;
    const int whole = (units >> 8) - 128;
    const int fraction = units & 0xFF;
    // Rounds to nearest, halves to even: -32640 gives whole 0, fraction 128 and stays 0; -32384
    // gives whole 1, fraction 128 and becomes 2.
    const bool roundUp = fraction > 128 || (fraction == 128 && whole % 2 != 0);
    return static_cast<std::int16_t>(whole + (roundUp ? 1 : 0));
}

std::int16_t effectiveMask(PayloadRule rule, std::int16_t mask)
{
    // Folding takes -32767 to -1 into 0 to 128. -32768 would also fold to 0, so it is kept as it
    // is and stays below ordinary thresholds.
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
    // Compares doubles exactly: a code that is slightly off finds no row.
    const auto row = std::ranges::find_if(calibreTable,
                                          [calibreCode](const CalibreEntry& entry) { return entry.calibreCode == calibreCode; });
    return row == calibreTable.end() ? nullptr : &*row;
}

std::string_view SlotReading::value() const
{
    if (decision == SlotDecision::none)
        return emptySlotText;
    // An unknown calibre gives an empty text, which applyPayloadSlots() skips, leaving the sheet's
    // field as it was.
    if (!calibreEntry)
        return {};
    return decision == SlotDecision::paired ? calibreEntry->paired : calibreEntry->single;
}

PayloadReading readPayloadSlots(PlaneBytes bytes, PayloadRule rule)
{
    PayloadReading payload;
    payload.slotMask = readWordAt(bytes, WordUse::slotMask, position::slotMask);
    payload.comparedMask = effectiveMask(rule, payload.slotMask.word);
    for (std::size_t i = 0; i < payloadSlots.size(); ++i) {
        const PayloadSlot& slot = payloadSlots[i];
        const auto number = static_cast<std::uint8_t>(slot.number);
        SlotReading& reading = payload.slotReadings[i];
        reading.flag = readWordAt(bytes, WordUse::slotFlag, slot.flagPosition, number);
        reading.maskPasses = maskTestPasses(rule, payload.comparedMask, slot.threshold);
        reading.decision = decideSlot(reading.maskPasses, reading.flag.word);
        // An unused slot's calibre word is never read.
        if (reading.decision != SlotDecision::none) {
            reading.calibre = readWordAt(bytes, WordUse::calibreCode, slot.calibrePosition, number);
            reading.calibreEntry = findCalibre(reading.calibre.scaledValue());
        }
    }
    return payload;
}

void applyPayloadSlots(const PayloadReading& payload, PlaneSheet& sheet)
{
    for (std::size_t i = 0; i < payloadSlots.size(); ++i)
        if (const std::string_view value = payload.slotReadings[i].value(); !value.empty())
            sheet.*payloadSlots[i].value = value;
}

void decodePayloadSlots(PlaneBytes bytes, PayloadRule rule, PlaneSheet& sheet)
{
    applyPayloadSlots(readPayloadSlots(bytes, rule), sheet);
}

/*
 * Turns the bytes of a plane file into a PlaneReading and answers questions about where each sheet
 * field came from. readPlane looks up the type first, and the other words are read only when it
 * matches, because the engine list and the payload rule come from the type's row. The query
 * functions never go back to the bytes: they classify a field with fieldSource and then pick the
 * matching words out of the reading. The pointers they return point into that reading, so it must
 * outlive them and stay in place.
 */
#include "plane_reading.h"

#include <algorithm>

namespace {

// Steps of a matched type that read the file, in the pass's order.
void readPlaneType(PlaneBytes bytes, PlaneReading& reading)
{
    // reading.type must be set already; readPlane calls this only after a match.
    const PlaneTypeEntry& type = *reading.type;
    reading.engineCode = readWordAt(bytes, WordUse::engineCode, position::engineCode);
    reading.engine = findEngine(type, reading.engineCode.scaledValue());
    reading.payload = readPayloadSlots(bytes, type.payloadRule);
    for (std::size_t i = 0; i < armourFields.size(); ++i)
        reading.armour[i] = readWordAt(bytes, WordUse::armour, armourFields[i].position, static_cast<std::uint8_t>(i));
    for (std::size_t i = 0; i < position::hardpointFlags.size(); ++i) {
        HardpointReading& hardpoint = reading.hardpoints[i];
        hardpoint.flag = readWordAt(bytes, WordUse::hardpointFlag, position::hardpointFlags[i],
                                    static_cast<std::uint8_t>(i + 1));
        // Only the word 256 counts as set: 257 scales to about 1.004 and 512 to 2.
        hardpoint.set = hardpoint.flag.scaledValue() == 1;
        reading.hardpointCount += hardpoint.set ? 1 : 0;
    }
    reading.weight = readWordAt(bytes, WordUse::weight, position::weight);
}

}  // namespace

PlaneReading readPlane(PlaneBytes bytes)
{
    PlaneReading reading;
    reading.name = findNameRun(bytes);
    reading.typeCode = readWordAt(bytes, WordUse::typeCode, position::typeCode);
    reading.type = findPlaneType(reading.typeCode.scaledValue());
    // Without a type the remaining words keep position 0, which is how wordReads knows to leave
    // them out.
    if (reading.type)
        readPlaneType(bytes, reading);
    return reading;
}

std::vector<const WordRead*> wordReads(const PlaneReading& reading)
{
    std::vector<const WordRead*> reads;
    auto add = [&reads](const WordRead& read) {
        if (read.wasRead())
            reads.push_back(&read);
    };
    add(reading.typeCode);
    add(reading.engineCode);
    add(reading.payload.slotMask);
    for (const SlotReading& slot : reading.payload.slotReadings) {
        add(slot.flag);
        // An emptied slot never read its calibre, so add drops it here.
        add(slot.calibre);
    }
    for (const WordRead& armour : reading.armour)
        add(armour);
    for (const HardpointReading& hardpoint : reading.hardpoints)
        add(hardpoint.flag);
    add(reading.weight);
    return reads;
}

const PayloadSlot* payloadSlotOf(std::string PlaneSheet::*field)
{
    // Ordered by slot number, 1 to 4, and so indexed with number - 1, whereas payloadSlots runs
    // from 4 down to 1.
    constexpr std::array<std::string PlaneSheet::*, 4> captions{
        &PlaneSheet::gunsCaption1, &PlaneSheet::gunsCaption2, &PlaneSheet::gunsCaption3, &PlaneSheet::gunsCaption4};
    const auto slot = std::ranges::find_if(payloadSlots, [field, &captions](const PayloadSlot& slot) {
        return slot.value == field || captions[slot.number - 1] == field;
    });
    // The result points into the constant table, so callers may keep it and may subtract the
    // table's start to get an index.
    return slot == payloadSlots.end() ? nullptr : &*slot;
}

FieldSource fieldSource(std::string PlaneSheet::*field)
{
    if (field == &PlaneSheet::planeName)
        return FieldSource::nameRun;
    if (field == &PlaneSheet::engine || field == &PlaneSheet::maxSpeed)
        return FieldSource::engine;
    // Only the value fields are matched. A caption such as gunsCaption2 falls through to typeRow,
    // although payloadSlotOf accepts it.
    if (std::ranges::any_of(payloadSlots, [field](const PayloadSlot& slot) { return slot.value == field; }))
        return FieldSource::payloadSlot;
    if (std::ranges::any_of(armourFields, [field](const ArmourField& armour) { return armour.text == field; }))
        return FieldSource::armour;
    if (field == &PlaneSheet::hardpoints)
        return FieldSource::hardpoints;
    if (field == &PlaneSheet::weight)
        return FieldSource::weight;
    return FieldSource::typeRow;
}

bool fieldWritten(const PlaneReading& reading, std::string PlaneSheet::*field)
{
    switch (fieldSource(field)) {
    case FieldSource::payloadSlot: return true;
    case FieldSource::nameRun: return reading.name.present;
    // An engine is looked up only after a type has matched, so this covers the unknown type as
    // well.
    case FieldSource::engine: return reading.engine != nullptr;
    default: return reading.type != nullptr;
    }
}

std::vector<const WordRead*> fieldReads(const PlaneReading& reading, std::string PlaneSheet::*field)
{
    // The type needs its own test: with no match the payload fields still count as written, by the
    // reset to "N/A", but no word stands behind that text.
    if (!reading.type || !fieldWritten(reading, field))
        return {};
    switch (fieldSource(field)) {
    case FieldSource::nameRun: return {};
    case FieldSource::typeRow: return {&reading.typeCode};
    case FieldSource::engine: return {&reading.engineCode};
    case FieldSource::payloadSlot: {
        // payloadSlotOf cannot return nullptr here, since fieldSource found the field in the same
        // table. Its place there is also its place in slotReadings: guns4 gives 0 and guns1 gives
        // 3.
        const auto index = static_cast<std::size_t>(payloadSlotOf(field) - payloadSlots.data());
        const SlotReading& slot = reading.payload.slotReadings[index];
        std::vector<const WordRead*> reads{&reading.payload.slotMask, &slot.flag};
        if (slot.calibre.wasRead())
            reads.push_back(&slot.calibre);
        return reads;
    }
    case FieldSource::armour: {
        // The search always succeeds for this source, and reading.armour was filled in
        // armourFields order, so the distance is the index.
        const auto side = std::ranges::find(armourFields, field, &ArmourField::text) - armourFields.begin();
        return {&reading.armour[static_cast<std::size_t>(side)]};
    }
    case FieldSource::hardpoints: {
        std::vector<const WordRead*> reads;
        for (const HardpointReading& hardpoint : reading.hardpoints)
            reads.push_back(&hardpoint.flag);
        return reads;
    }
    case FieldSource::weight: return {&reading.weight};
    }
    return {};
}

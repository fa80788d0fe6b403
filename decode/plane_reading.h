#pragma once

#include "catalogue.h"
#include "payload_slots.h"
#include "plane_file.h"
#include "plane_sheet.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// What a decode read and decided, in the order it did so: every view of a
// decode (the sheet, the field map, its JSON, the window's tooltips) is made
// from one of these. It holds no text of the file and points only into the
// constant tables, so it stays valid after the file's bytes are gone.

struct HardpointReading {
    WordRead flag;
    bool set = false;  // exactly 1
};

struct ArmourField {
    std::string PlaneSheet::*text;
    std::size_t position;
};

// The armour words in the order they are read.
inline constexpr std::array<ArmourField, 4> armourFields{{
    {&PlaneSheet::armorFront, position::armorFront},
    {&PlaneSheet::armorRear, position::armorRear},
    {&PlaneSheet::armorLeftWing, position::armorLeftWing},
    {&PlaneSheet::armorRightWing, position::armorRightWing},
}};

struct PlaneReading {
    std::error_code fileError;  // set: the file could not be read, and nothing below was
    NameRun name;
    WordRead typeCode;
    const PlaneTypeEntry* type = nullptr;  // nullptr: no type matched, and nothing below was read

    WordRead engineCode;
    const EngineEntry* engine = nullptr;   // nullptr: engine and maxSpeed keep their texts
    PayloadReading payload;
    std::array<WordRead, armourFields.size()> armour{};
    std::array<HardpointReading, position::hardpointFlags.size()> hardpoints{};
    int hardpointCount = 0;
    WordRead weight;
};

// Reads the bytes of a plane file as a decode does.
PlaneReading readPlane(PlaneBytes bytes);

// Every word that the reading holds, in the order the decode read it. A word
// that the pass reads several times with one result (the type code, the slot
// mask) stands once.
std::vector<const WordRead*> wordReads(const PlaneReading& reading);

// Which part of a decode writes a sheet field.
enum class FieldSource : std::uint8_t {
    nameRun,      // planeName
    typeRow,      // planeType, the payload captions, maxWeight and the handling figures
    engine,       // engine, maxSpeed
    payloadSlot,  // guns1 to guns4: reset to "N/A", then the slot's decision
    armour,
    hardpoints,
    weight,
};
FieldSource fieldSource(std::string PlaneSheet::*field);

// The payload slot whose value or caption field is field, or nullptr.
const PayloadSlot* payloadSlotOf(std::string PlaneSheet::*field);

// Whether the decode wrote field: the payload values always (they are reset
// first), planeName when a name starts at position 5, engine and maxSpeed when
// the engine code names one of the type's engines, every other field when the
// type code matched a type.
bool fieldWritten(const PlaneReading& reading, std::string PlaneSheet::*field);

// The words that field's text was made from, in the order read; none for
// planeName (the name run) and for a field that the decode did not write.
std::vector<const WordRead*> fieldReads(const PlaneReading& reading, std::string PlaneSheet::*field);

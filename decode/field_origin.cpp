/*
 * Turns the record that a decode leaves of one plane file into a short text on where a sheet field
 * came from, or why that decode left it alone. fieldOrigin wraps the record in an OriginWriter,
 * which asks fieldWritten first. A written field gets its caption and the account for its kind of
 * source; another gets the first cause that applies, from file to name to type to engine. Payload
 * values count as written even after a failed read, which resets them to "N/A", so their account
 * checks for an error and a missing type itself.
 */
#include "field_origin.h"

#include "decode_pass.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Field = std::string PlaneSheet::*;

// "first–last", with an en dash (U+2013) spelt in UTF-8 bytes, so that no
// compiler's source or execution character set can change it.
std::string range(std::size_t first, std::size_t last)
{
    return std::to_string(first) + "\xE2\x80\x93" + std::to_string(last);
}

// The fields' names in origin texts; the payload fields take their slot's
// caption where a type gives one.
constexpr std::array<std::pair<Field, std::string_view>, 19> fieldCaptions{{
    {&PlaneSheet::planeName, "Name"},
    {&PlaneSheet::planeType, "Plane Type"},
    {&PlaneSheet::engine, "Engine"},
    {&PlaneSheet::maxSpeed, "Max Speed"},
    {&PlaneSheet::weight, "Weight"},
    {&PlaneSheet::maxWeight, "Max Weight"},
    {&PlaneSheet::rollTorque, "Roll Torque"},
    {&PlaneSheet::pitchTorque, "Pitch Torque"},
    {&PlaneSheet::rudderTorque, "Rudder Torque"},
    {&PlaneSheet::dragFactor, "Drag Factor"},
    {&PlaneSheet::gunsCaption1, "Payload slot 1"},
    {&PlaneSheet::gunsCaption2, "Payload slot 2"},
    {&PlaneSheet::gunsCaption3, "Payload slot 3"},
    {&PlaneSheet::gunsCaption4, "Payload slot 4"},
    {&PlaneSheet::hardpoints, "Hardpoints"},
    {&PlaneSheet::armorFront, "Front armour"},
    {&PlaneSheet::armorRear, "Rear armour"},
    {&PlaneSheet::armorLeftWing, "Left wing armour"},
    {&PlaneSheet::armorRightWing, "Right wing armour"},
}};

std::string quoted(std::string_view text)
{
    std::string result = "\"";
    result.append(text).push_back('"');
    return result;
}

// Holds its two arguments by reference and by view, so it must not outlive them. typeRow, engine
// and typeName dereference reading.type or reading.engine without a check and lean on the choice
// made in originOf.
class OriginWriter {
public:
    OriginWriter(const PlaneReading& reading, std::string_view decimalSeparator)
        : reading(reading), decimalSeparator(decimalSeparator)
    {
    }

    FieldOrigin originOf(Field field) const
    {
        if (!fieldWritten(reading, field))
            return {false, whyNotWritten(field)};
        return {true, captionOf(field) + ": " + sourceOf(field)};
    }

private:
    std::string whyNotWritten(Field field) const
    {
        // The order runs from the widest cause to the narrowest: an unreadable file gives neither
        // name nor type, so it has to be told first.
        if (reading.fileError)
            return unreadable();
        // Offset 4 is the fifth byte of the file, hence the bound of 5. A run that a byte ended
        // before it began reports that byte.
        if (fieldSource(field) == FieldSource::nameRun)
            return reading.name.end == NameEnd::byte
                       ? "the byte " + hexByte(reading.name.endByte) + " at offset 4 starts no name"
                       : "the file has fewer than 5 bytes, so no name";
        if (!reading.type)
            return noType();
        // With a readable file and a known type, a field still unwritten is taken to depend on the
        // engine code, so no further test is made.
        const WordRead& code = reading.engineCode;
        return "engine code " + number(code.word) + " is none of this type's engines (" + place(code) + ")";
    }

    std::string sourceOf(Field field) const
    {
        switch (fieldSource(field)) {
        case FieldSource::nameRun: return nameRun();
        case FieldSource::typeRow: return typeRow(field);
        case FieldSource::engine: return engine(field);
        case FieldSource::payloadSlot: return payloadValue(*payloadSlotOf(field));
        case FieldSource::armour: return "scaled word at " + place(*fieldReads(reading, field).front());
        case FieldSource::hardpoints: return hardpoints();
        case FieldSource::weight: return "raw word at " + place(reading.weight);
        }
        return {};
    }

    std::string captionOf(Field field) const
    {
        // payloadSlotOf finds the slot for its caption field as well as for its value, so
        // comparing with slot->value picks out the value alone. Slot numbers count from 1 and
        // gunsCaptions from 0: guns2 of type 64 takes gunsCaptions[1], "Nose Guns 2".
        const PayloadSlot* slot = payloadSlotOf(field);
        if (slot && slot->value == field)
            return reading.type ? std::string(reading.type->gunsCaptions[slot->number - 1])
                                : "Payload slot " + std::to_string(slot->number);
        // The search result is used without a test for the end, so a field that is no slot value
        // must have a row in fieldCaptions.
        return std::string(std::ranges::find(fieldCaptions, field, &std::pair<Field, std::string_view>::first)->second);
    }

    std::string nameRun() const
    {
        const NameRun& name = reading.name;
        // Positions count from 1, offsets from 0. With first = 4 and a length of 3 the run covers
        // offsets 4 to 4 + 3 - 1 = 6, and the byte that ended it lies at 4 + 3 = 7.
        const std::size_t first = position::name - 1;
        std::string text = "offsets " + range(first, first + name.length - 1) + ", ";
        switch (name.end) {
        case NameEnd::byte:
            return text + characters(name.length) + ", ended by the byte " + hexByte(name.endByte) + " at offset " +
                   std::to_string(first + name.length);
        case NameEnd::endOfFile: return text + characters(name.length) + ", ended by the end of the file";
        case NameEnd::lengthCut: return text + "cut at 1,024 characters";
        }
        return text;
    }

    std::string typeRow(Field field) const
    {
        const std::string type = typeName();
        std::string what;
        if (field == &PlaneSheet::planeType)
            what = type;
        else if (payloadSlotOf(field))
            what = "its name in " + type;
        else
            what = "figure of " + type;
        return what + "\ntype code at " + place(reading.typeCode) + " = " + number(reading.typeCode.word);
    }

    std::string engine(Field field) const
    {
        const std::string which = "engine " + std::to_string(reading.engine->engineCode) + " of " + typeName();
        return (field == &PlaneSheet::engine ? which : "speed of " + which) + "\nengine code at " +
               place(reading.engineCode) + " = " + number(reading.engineCode.word);
    }

    std::string payloadValue(const PayloadSlot& slot) const
    {
        if (reading.fileError)
            return "reset to \"N/A\"; " + unreadable();
        if (!reading.type)
            return "reset to \"N/A\"; " + noType();
        // The index comes from the slot's address, so slot must be an element of payloadSlots
        // itself, not a copy, and slotReadings must keep the same order.
        const SlotReading& decided = reading.payload.slotReadings[static_cast<std::size_t>(&slot - payloadSlots.data())];
        // The rules differ in scale: bytes 00 01 are the raw word 256, which the scaled rule
        // compares as 1.
        const bool scaledRule = reading.type->payloadRule == PayloadRule::scaledMask;
        const std::string mask = scaledRule ? number(reading.payload.comparedMask) : std::to_string(reading.payload.comparedMask);
        // The flag is shown as its raw word but the calibre below as a scaled number: bytes 00 01
        // give a flag of 256, bytes 00 02 a calibre of 2.
        std::string text = "mask " + mask + (decided.maskPasses ? " >= " : " < ") + std::to_string(slot.threshold) +
                           ", flag at position " + std::to_string(slot.flagPosition) + " is " +
                           std::to_string(decided.flag.word) + ": ";
        if (decided.decision == SlotDecision::none) {
            text += quoted(emptySlotText);
        } else {
            text += decided.decision == SlotDecision::paired ? "paired" : "single";
            text += "; calibre at " + std::to_string(slot.calibrePosition) + " = " + number(decided.calibre.word);
            if (!decided.calibreEntry)
                text += " matches no calibre: keeps \"N/A\"";
        }
        const std::string maskUse = scaledRule             ? "scaled"
                                    : reading.payload.maskFolded() ? "folded to " + std::to_string(reading.payload.comparedMask)
                                                           : "compared as the raw word";
        return text + "\nslot mask at " + place(reading.payload.slotMask) + ", " + maskUse;
    }

    std::string hardpoints() const
    {
        std::string set;
        std::string uncounted;
        for (const HardpointReading& hardpoint : reading.hardpoints) {
            const std::string at = std::to_string(hardpoint.flag.position);
            // Exactly 1 means bytes 00 01. Bytes 01 01 give 257 / 256 = 1.00390625 and go to the
            // uncounted list; a zero flag is left out of both.
            if (hardpoint.set)
                set += (set.empty() ? "" : ", ") + at;
            else if (hardpoint.flag.word != 0)
                uncounted += (uncounted.empty() ? "" : ", ") + at + " = " + number(hardpoint.flag.word);
        }
        const auto& flags = position::hardpointFlags;
        const int count = reading.hardpointCount;
        const std::string ofAll = " of the " + std::to_string(flags.size()) + " flags";
        std::string text = count == 0 ? "none" + ofAll + " at positions " + range(flags.front(), flags.back()) +
                                            " is exactly 1"
                                      : std::to_string(count) + ofAll + (count == 1 ? " is" : " are") +
                                            " exactly 1: positions " + set;
        if (!uncounted.empty())
            text += "\nnot exactly 1, so not counted: " + uncounted;
        return text;
    }

    std::string noType() const
    {
        const WordRead& code = reading.typeCode;
        // Past the end there are no bytes to quote, so place() is not used here.
        if (code.pastEnd)
            return "this file is too short to hold a type code (offsets " + range(code.lowOffset(), code.highOffset()) + ")";
        return "this file's type code " + number(code.word) + " matches no plane type (" + place(code) + ")";
    }

    std::string unreadable() const { return "this file could not be read: " + reading.fileError.message(); }

    std::string typeName() const
    {
        return "type " + std::to_string(reading.type->typeCode) + " " + quoted(reading.type->typeName);
    }

    static std::string characters(std::size_t count)
    {
        return std::to_string(count) + (count == 1 ? " character" : " characters");
    }

    // Where a word lies and what its bytes are.
    static std::string place(const WordRead& read)
    {
        return "offsets " + range(read.lowOffset(), read.highOffset()) + ", bytes " + bytesText(read);
    }

    // Shows the word in 256ths: bytes 80 25 are 0x2580 = 9600, and 9600 / 256 = 37.5, or "37,5"
    // with a comma as separator.
    std::string number(std::int16_t word) const { return scaledWordText(word, decimalSeparator); }

    const PlaneReading& reading;
    std::string_view decimalSeparator;
};

}  // namespace

// The sheet itself is not looked at: the text tells of the decode recorded in reading. The writer
// lives for this one expression, so its references last long enough.
FieldOrigin fieldOrigin(const PlaneReading& reading, std::string PlaneSheet::*field, std::string_view decimalSeparator)
{
    return OriginWriter(reading, decimalSeparator).originOf(field);
}

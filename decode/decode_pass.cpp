#include "decode_pass.h"

#include "catalogue.h"
#include "file_system.h"
#include "payload_slots.h"

#include <algorithm>
#include <array>

namespace {

void resetPayloadValues(PlaneSheet& sheet)
{
    for (const PayloadSlot& slot : payloadSlots)
        sheet.*slot.value = "N/A";
}

struct ArmourField {
    std::string PlaneSheet::*text;
    std::size_t position;
};

constexpr std::array<ArmourField, 4> armourFields{{
    {&PlaneSheet::armorFront, position::armorFront},
    {&PlaneSheet::armorRear, position::armorRear},
    {&PlaneSheet::armorLeftWing, position::armorLeftWing},
    {&PlaneSheet::armorRightWing, position::armorRightWing},
}};

int countHardpoints(PlaneBytes bytes)
{
    return static_cast<int>(std::ranges::count_if(position::hardpointFlags, [bytes](std::size_t flag) {
        return scaled(readWord(bytes, flag)) == 1;
    }));
}

void applyPlaneType(const PlaneTypeEntry& type, PlaneBytes bytes, PlaneSheet& sheet,
                    std::string_view decimalSeparator)
{
    sheet.planeType = type.typeName;
    if (const EngineEntry* engine = findEngine(type, scaled(readWord(bytes, position::engineCode)))) {
        sheet.engine = engine->engineName;
        sheet.maxSpeed = engine->maxSpeed;
    }
    sheet.gunsCaption1 = type.gunsCaptions[0];
    sheet.gunsCaption2 = type.gunsCaptions[1];
    sheet.gunsCaption3 = type.gunsCaptions[2];
    sheet.gunsCaption4 = type.gunsCaptions[3];
    decodePayloadSlots(bytes, type.payloadRule, sheet);
    sheet.maxWeight = type.maxWeight;
    sheet.rollTorque = type.rollTorque;
    sheet.pitchTorque = type.pitchTorque;
    sheet.rudderTorque = type.rudderTorque;
    sheet.dragFactor = type.dragFactor;
    for (const ArmourField& armour : armourFields)
        sheet.*armour.text = scaledWordText(readWord(bytes, armour.position), decimalSeparator);
    sheet.hardpoints = std::to_string(countHardpoints(bytes));
    sheet.weight = std::to_string(readWord(bytes, position::weight));
}

void applyPlaneBytes(PlaneBytes bytes, PlaneSheet& sheet, std::string_view decimalSeparator)
{
    if (const NameRun name = findNameRun(bytes); name.present) {
        const auto* first = reinterpret_cast<const char*>(bytes.data() + position::name - 1);
        sheet.planeName.assign(first, name.length);
    }
    if (const PlaneTypeEntry* type = findPlaneType(scaled(readWord(bytes, position::typeCode))))
        applyPlaneType(*type, bytes, sheet, decimalSeparator);
}

}  // namespace

std::string scaledWordText(std::int16_t word, std::string_view decimalSeparator)
{
    const int magnitude = word < 0 ? -word : word;
    std::string text = word < 0 ? "-" : "";
    text += std::to_string(magnitude >> 8);
    // 1/256 is 0.00390625: the fraction is a whole number of hundred-millionths.
    if (const int fraction = (magnitude & 0xFF) * 390625) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 8 - digits.size(), '0');
        digits.erase(digits.find_last_not_of('0') + 1);
        text += decimalSeparator;
        text += digits;
    }
    return text;
}

std::error_code decodePlaneFile(std::string_view folder, std::string_view fileName, PlaneSheet& sheet,
                                std::string_view decimalSeparator)
{
    resetPayloadValues(sheet);
    try {
        PlanePrefix prefix;
        if (std::error_code error = readPlanePrefix(platform::joinPath(folder, fileName), prefix))
            return error;
        applyPlaneBytes(prefix.view(), sheet, decimalSeparator);
        return {};
    } catch (const std::bad_alloc&) {
        return std::make_error_code(std::errc::not_enough_memory);
    } catch (const std::exception&) {
        return std::make_error_code(std::errc::io_error);
    }
}

void decodePlaneBytes(PlaneBytes bytes, PlaneSheet& sheet, std::string_view decimalSeparator)
{
    resetPayloadValues(sheet);
    applyPlaneBytes(bytes, sheet, decimalSeparator);
}

/*
 * Turns a plane file, or its bytes, into the display texts of a PlaneSheet. The file routes run
 * inside guardedDecode, which resets the payload values and the reading; then a prefix of the file
 * is read, readPlane decides what it means and applyReading writes the result. The sheet is not
 * cleared otherwise, so a field that one decode leaves out keeps its text from the decode before.
 */
#include "decode_pass.h"

#include "catalogue.h"
#include "file_system.h"
#include "payload_slots.h"

namespace {

void resetPayloadValues(PlaneSheet& sheet)
{
    for (const PayloadSlot& slot : payloadSlots)
        sheet.*slot.value = "N/A";
}

// Writes what the reading decided, in the order of the pass.
void applyReading(const PlaneReading& reading, PlaneBytes bytes, PlaneSheet& sheet, std::string_view decimalSeparator)
{
    // Positions count from 1, hence the - 1 for the offset. The length comes from the reading, so
    // bytes must be the same ones that readPlane was given.
    if (reading.name.present) {
        const auto* first = reinterpret_cast<const char*>(bytes.data() + position::name - 1);
        sheet.planeName.assign(first, reading.name.length);
    }
    // Without a matched type only the name is written, and the payload values stay at "N/A".
    if (!reading.type)
        return;
    const PlaneTypeEntry& type = *reading.type;
    sheet.planeType = type.typeName;
    // An engine code that matches nothing leaves the engine and speed already in the sheet.
    if (reading.engine) {
        sheet.engine = reading.engine->engineName;
        sheet.maxSpeed = reading.engine->maxSpeed;
    }
    sheet.gunsCaption1 = type.gunsCaptions[0];
    sheet.gunsCaption2 = type.gunsCaptions[1];
    sheet.gunsCaption3 = type.gunsCaptions[2];
    sheet.gunsCaption4 = type.gunsCaptions[3];
    applyPayloadSlots(reading.payload, sheet);
    sheet.maxWeight = type.maxWeight;
    sheet.rollTorque = type.rollTorque;
    sheet.pitchTorque = type.pitchTorque;
    sheet.rudderTorque = type.rudderTorque;
    sheet.dragFactor = type.dragFactor;
    // armourFields and reading.armour are paired by index, so both must keep the same order.
    for (std::size_t i = 0; i < armourFields.size(); ++i)
        sheet.*armourFields[i].text = scaledWordText(reading.armour[i].word, decimalSeparator);
    sheet.hardpoints = std::to_string(reading.hardpointCount);
    sheet.weight = std::to_string(reading.weight.word);
}

// Reads the prefix with read and decodes it into sheet.
template <typename Read>
void decodeRead(Read read, PlaneSheet& sheet, PlaneReading& reading, std::string_view decimalSeparator)
{
    // Holds the bytes for both readPlane and applyReading, so it must outlive the two calls.
    PlanePrefix prefix;
    if (const std::error_code error = read(prefix)) {
        reading.fileError = error;
        return;
    }
    reading = readPlane(prefix.view());
    applyReading(reading, prefix.view(), sheet, decimalSeparator);
}

void decodeFileAt(const std::string& path, PlaneSheet& sheet, PlaneReading& reading, std::string_view decimalSeparator)
{
    decodeRead([&path](PlanePrefix& prefix) { return readPlanePrefix(path, prefix); }, sheet, reading,
               decimalSeparator);
}

// Resets the payload values and the reading, then runs decode; what it throws
// becomes the reading's file error.
template <typename Decode>
std::error_code guardedDecode(PlaneSheet& sheet, PlaneReading& reading, Decode decode)
{
    resetPayloadValues(sheet);
    reading = {};
    std::error_code failure;
    try {
        decode();
        // A failed read does not throw: it arrives here through the reading, whose error is empty
        // on success.
        return reading.fileError;
    } catch (const std::bad_alloc&) {
        failure = std::make_error_code(std::errc::not_enough_memory);
    } catch (const std::exception&) {
        failure = std::make_error_code(std::errc::io_error);
    }
    // The exception may have come after the reading was filled, so it is emptied again to hold the
    // reason alone.
    reading = {};
    reading.fileError = failure;
    return failure;
}

}  // namespace

std::string scaledWordText(std::int16_t word, std::string_view decimalSeparator)
{
    // The negation is done in int, so -32768 becomes 32768 without overflow and gives "-128".
    const int magnitude = word < 0 ? -word : word;
    std::string text = word < 0 ? "-" : "";
    text += std::to_string(magnitude >> 8);
    // 1/256 is 0.00390625: the fraction is a whole number of hundred-millionths.
    if (const int fraction = (magnitude & 0xFF) * 390625) {
        // For -640 the low byte is 128, giving 50000000 and so "-2.5". For 1 the product 390625
        // has six digits and needs two leading zeros. The largest, 255 * 390625 = 99609375, has
        // eight, so the padding count cannot go below zero.
        std::string digits = std::to_string(fraction);
        digits.insert(0, 8 - digits.size(), '0');
        digits.erase(digits.find_last_not_of('0') + 1);
        text += decimalSeparator;
        text += digits;
    }
    return text;
}

std::error_code decodePlanePath(const std::string& path, PlaneSheet& sheet, PlaneReading& reading,
                                std::string_view decimalSeparator)
{
    return guardedDecode(sheet, reading, [&] { decodeFileAt(path, sheet, reading, decimalSeparator); });
}

std::error_code decodePlaneFile(std::string_view folder, std::string_view fileName, PlaneSheet& sheet,
                                PlaneReading& reading, std::string_view decimalSeparator)
{
    return guardedDecode(sheet, reading, [&] {
        // Joining inside the guarded call turns a failed allocation there into an error code too.
        decodeFileAt(platform::joinPath(folder, fileName), sheet, reading, decimalSeparator);
    });
}

std::error_code decodePlaneFile(const platform::HeldFolder& folder, std::string_view fileName, PlaneSheet& sheet,
                                PlaneReading& reading, std::string_view decimalSeparator)
{
    return guardedDecode(sheet, reading, [&] {
        const auto read = [&](PlanePrefix& prefix) {
            platform::ReadOnlyFile file;
            if (const std::error_code error = file.open(folder, fileName))
                return error;
            return readPlanePrefix(file, prefix);
        };
        decodeRead(read, sheet, reading, decimalSeparator);
    });
}

std::error_code decodePlaneFile(std::string_view folder, std::string_view fileName, PlaneSheet& sheet,
                                std::string_view decimalSeparator)
{
    PlaneReading reading;
    return decodePlaneFile(folder, fileName, sheet, reading, decimalSeparator);
}

// Runs without guardedDecode, so an exception reaches the caller.
PlaneReading decodePlaneBytes(PlaneBytes bytes, PlaneSheet& sheet, std::string_view decimalSeparator)
{
    resetPayloadValues(sheet);
    const PlaneReading reading = readPlane(bytes);
    applyReading(reading, bytes, sheet, decimalSeparator);
    return reading;
}

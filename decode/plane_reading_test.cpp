#include "plane_reading.h"

#include "decode_pass.h"
#include "plane_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Field = std::string PlaneSheet::*;

// A type 76 plane (folded mask) with a name, an engine and every kind of slot.
PlaneBuilder selvander()
{
    PlaneBuilder plane;
    plane.name("Night Owl").code(position::engineCode, 2).word(position::slotMask, 0, 132);
    plane.code(148, 2).code(144, 7).code(156, 1).code(136, 0).code(168, 1).code(172, 2);
    return plane.type(76);
}

// A sheet whose every text differs from anything a decode writes.
PlaneSheet sentinelSheet()
{
    PlaneSheet sheet;
    for (const SheetField& field : sheetFields)
        sheet.*field.text = "earlier";
    return sheet;
}

struct PlaneCase {
    const char* rule;
    PlaneBuilder plane;
};

// A field changes in a decode exactly when the reading says the decode wrote it.
TEST(PlaneReading, WrittenFieldsAreTheFieldsTheDecodeChanges)
{
    const PlaneCase cases[] = {
        {"known type", selvander()},
        {"unknown engine", PlaneBuilder().name("Ash").code(position::engineCode, 6).type(64)},
        {"unknown type", PlaneBuilder().name("Stray").word(position::typeCode, 1, 60)},
        {"no name", PlaneBuilder().type(100)},
        {"four bytes", PlaneBuilder(4)},
    };
    for (const PlaneCase& c : cases) {
        PlaneSheet sheet = sentinelSheet();
        const PlaneReading reading = decodePlaneBytes(c.plane.bytes(), sheet);
        for (const SheetField& field : sheetFields)
            EXPECT_EQ(sheet.*field.text != "earlier", fieldWritten(reading, field.text)) << c.rule << " " << field.name;
    }
}

// An unknown type reads the type code alone: only the name and the payload reset are written.
TEST(PlaneReading, UnknownTypeReadsOnlyTheTypeCode)
{
    const PlaneReading reading = readPlane(PlaneBuilder().name("Stray").word(position::typeCode, 1, 60).bytes());
    EXPECT_EQ(nullptr, reading.type);
    ASSERT_EQ(1u, wordReads(reading).size());
    EXPECT_EQ(&reading.typeCode, wordReads(reading).front());
    EXPECT_EQ(60 * 256 + 1, reading.typeCode.word);
    std::vector<std::string_view> written;
    for (const SheetField& field : sheetFields)
        if (fieldWritten(reading, field.text))
            written.push_back(field.name);
    EXPECT_EQ((std::vector<std::string_view>{"planeName", "guns1", "guns2", "guns3", "guns4"}), written);
}

// An engine code that names none of the type's engines leaves engine and speed, nothing else.
TEST(PlaneReading, UnknownEngineKeepsEngineAndSpeedOnly)
{
    const PlaneReading reading = readPlane(PlaneBuilder().name("Ash").code(position::engineCode, 6).type(64).bytes());
    EXPECT_EQ(64, reading.type->typeCode);
    EXPECT_EQ(nullptr, reading.engine);
    EXPECT_EQ(6 * 256, reading.engineCode.word);
    for (const SheetField& field : sheetFields) {
        const bool engineField = field.text == &PlaneSheet::engine || field.text == &PlaneSheet::maxSpeed;
        EXPECT_EQ(!engineField, fieldWritten(reading, field.text)) << field.name;
    }
    EXPECT_TRUE(fieldReads(reading, &PlaneSheet::engine).empty());
}

// A matched type reads every word once, in the pass's order, with its bytes.
TEST(PlaneReading, MatchedTypeReadsEveryWordInOrder)
{
    const PlaneReading reading = readPlane(selvander().bytes());
    std::vector<std::size_t> positions;
    for (const WordRead* read : wordReads(reading))
        positions.push_back(read->position);
    // Slot 2's flag is set, so its calibre code is not read.
    const std::vector<std::size_t> expected{200, 48,  132, 164, 148, 160, 144, 156, 152, 136, 116, 120,
                                            124, 128, 168, 172, 176, 180, 184, 188, 192, 196, 61};
    EXPECT_EQ(expected, positions);
    const WordRead& mask = reading.payload.slotMask;
    EXPECT_EQ(131u, mask.lowOffset());
    EXPECT_EQ("00 84", bytesText(mask));
    EXPECT_EQ(4, reading.payload.comparedMask);
    EXPECT_TRUE(reading.payload.maskFolded());
    EXPECT_EQ(1, reading.hardpointCount);
}

// Each payload value comes from the mask, its flag and, when read, its calibre code.
TEST(PlaneReading, PayloadValueReads)
{
    const PlaneReading reading = readPlane(selvander().bytes());
    auto positionsOf = [&reading](Field field) {
        std::vector<std::size_t> positions;
        for (const WordRead* read : fieldReads(reading, field))
            positions.push_back(read->position);
        return positions;
    };
    EXPECT_EQ((std::vector<std::size_t>{132, 164, 148}), positionsOf(&PlaneSheet::guns4));
    EXPECT_EQ((std::vector<std::size_t>{132, 156}), positionsOf(&PlaneSheet::guns2));
    EXPECT_EQ((std::vector<std::size_t>{200}), positionsOf(&PlaneSheet::gunsCaption2));
    EXPECT_EQ(8u, positionsOf(&PlaneSheet::hardpoints).size());
    EXPECT_TRUE(positionsOf(&PlaneSheet::planeName).empty());
    const SlotReading& slot3 = reading.payload.slotReadings[1];
    EXPECT_EQ(nullptr, slot3.calibreEntry);
    EXPECT_EQ("", slot3.value());
}

// A word whose bytes lie past the end of the file reads as 0 and says so.
TEST(PlaneReading, WordsPastTheEndAreMarked)
{
    const PlaneReading reading = readPlane(PlaneBuilder().name("Shorty").truncate(200).bytes());
    EXPECT_TRUE(reading.typeCode.pastEnd);
    EXPECT_EQ(0, reading.typeCode.word);
    EXPECT_FALSE(readPlane(PlaneBuilder().type(60).bytes()).typeCode.pastEnd);
}

}  // namespace

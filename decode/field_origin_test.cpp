/*
 * Checks the origin texts word for word by decoding small planes made in memory and asking for one
 * field at a time. A table pairs a plane and a field with the expected text; two further tests
 * cover a file that is not there and the limit of three lines. The expected offsets, positions and
 * raw words follow from the bytes that the builders set, so a change to ashgrel or selvander
 * changes the texts too.
 */
#include "field_origin.h"

#include "decode_pass.h"
#include "plane_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One row of the table. The rule is no input: it names the row when a check fails.
struct OriginCase {
    const char* rule;
    PlaneBuilder plane;
    std::string PlaneSheet::*field;
    bool written;
    const char* text;
    // Handed both to the decode and to fieldOrigin, so that sheet and origin text agree.
    const char* decimalSeparator = ".";
};

// A type 64 plane with a name, an engine, two slots decoded and two hardpoint flags.
PlaneBuilder ashgrel()
{
    PlaneBuilder plane;
    // code stores a scaled number, so 2 becomes bytes 00 02; word takes the raw bytes, low one
    // first, or the whole raw word.
    plane.name("Ash").code(position::engineCode, 2).word(position::weight, 0x72, 0x1f);
    // A mask of 256 is 1 when scaled: enough for slot 1, whose threshold is 1, but not for slot 2,
    // which needs 2. Calibre 7 at 136 matches no entry, and the flag of 2 at 172 stays uncounted.
    plane.word(position::slotMask, 256).code(140, 2).code(136, 7).code(168, 1).code(172, 2);
    return plane.type(64);
}

// A type 76 plane: its slot mask folds to 4, and slot 2's flag is set.
PlaneBuilder selvander()
{
    // Code 1 at position 156 is the raw word 256. That set flag makes slot 2 read "None" although
    // the folded mask of 4 passes its threshold of 2.
    return PlaneBuilder().word(position::slotMask, 0, 132).code(156, 1).type(76);
}

// Each field tells where its text came from, or why this decode left it.
TEST(FieldOrigin, TellsWhereEachTextCameFrom)
{
    const PlaneBuilder strayType = PlaneBuilder().word(position::typeCode, 0x80, 0x25);
    // The en dashes in these texts are source characters, while range() spells out their UTF-8
    // bytes, so the two match where the compiler keeps this file's literals in UTF-8.
    const OriginCase cases[] = {
        {"a raw word", ashgrel(), &PlaneSheet::weight, true, "Weight: raw word at offsets 60–61, bytes 72 1f"},
        {"a single slot", ashgrel(), &PlaneSheet::guns2, true,
         "Nose Guns 2: mask 1 < 2, flag at position 156 is 0: single; calibre at 140 = 2\n"
         "slot mask at offsets 131–132, bytes 00 01, scaled"},
        {"an unknown calibre", ashgrel(), &PlaneSheet::guns1, true,
         "Nose Guns: mask 1 >= 1, flag at position 152 is 0: paired; calibre at 136 = 7 matches no calibre: "
         "keeps \"N/A\"\nslot mask at offsets 131–132, bytes 00 01, scaled"},
        {"a folded mask and a set flag", selvander(), &PlaneSheet::guns2, true,
         "Outer Wing Guns 2: mask 4 >= 2, flag at position 156 is 256: \"None\"\n"
         "slot mask at offsets 131–132, bytes 00 84, folded to 4"},
        {"an engine", ashgrel(), &PlaneSheet::maxSpeed, true,
         "Max Speed: speed of engine 2 of type 64 \"Ashgrel\"\nengine code at offsets 47–48, bytes 00 02 = 2"},
        {"a type's figure", ashgrel(), &PlaneSheet::dragFactor, true,
         "Drag Factor: figure of type 64 \"Ashgrel\"\ntype code at offsets 199–200, bytes 00 40 = 64"},
        {"the name run", ashgrel(), &PlaneSheet::planeName, true,
         "Name: offsets 4–6, 3 characters, ended by the byte 00 at offset 7"},
        {"hardpoint flags", ashgrel(), &PlaneSheet::hardpoints, true,
         "Hardpoints: 1 of the 8 flags is exactly 1: positions 168\nnot exactly 1, so not counted: 172 = 2"},
        {"no hardpoint flag exactly 1", PlaneBuilder().word(172, 1, 1).type(60), &PlaneSheet::hardpoints, true,
         "Hardpoints: none of the 8 flags at positions 168–196 is exactly 1\n"
         "not exactly 1, so not counted: 172 = 1.00390625"},
        {"an unknown engine", PlaneBuilder().code(position::engineCode, 6).type(60), &PlaneSheet::engine, false,
         "engine code 6 is none of this type's engines (offsets 47–48, bytes 00 06)"},
        {"an unknown type", strayType, &PlaneSheet::armorFront, false,
         "this file's type code 37,5 matches no plane type (offsets 199–200, bytes 80 25)", ","},
        {"the payload reset of an unknown type", strayType, &PlaneSheet::guns3, true,
         "Payload slot 3: reset to \"N/A\"; this file's type code 37.5 matches no plane type "
         "(offsets 199–200, bytes 80 25)"},
        {"a file too short for a type code", PlaneBuilder(150), &PlaneSheet::planeType, false,
         "this file is too short to hold a type code (offsets 199–200)"},
        {"no name", PlaneBuilder().type(60), &PlaneSheet::planeName, false, "the byte 00 at offset 4 starts no name"},
    };
    for (const OriginCase& c : cases) {
        // A fresh sheet for each row keeps one decode's texts out of the next.
        PlaneSheet sheet;
        const PlaneReading reading = decodePlaneBytes(c.plane.bytes(), sheet, c.decimalSeparator);
        const FieldOrigin origin = fieldOrigin(reading, c.field, c.decimalSeparator);
        EXPECT_EQ(c.written, origin.written) << c.rule;
        EXPECT_EQ(c.text, origin.text) << c.rule;
    }
}

// A file that cannot be read says so for every field; the payload values are reset all the same.
TEST(FieldOrigin, UnreadableFile)
{
    TemporaryFolder folder;
    PlaneSheet sheet;
    PlaneReading reading;
    // The result is true when the read fails; the failure is also recorded in reading, where the
    // calls below find it.
    ASSERT_TRUE(decodePlaneFile(folder.text(), "missing.pln", sheet, reading));
    const FieldOrigin type = fieldOrigin(reading, &PlaneSheet::planeType);
    EXPECT_FALSE(type.written);
    EXPECT_EQ("this file could not be read: No such file or directory", type.text);
    const FieldOrigin guns = fieldOrigin(reading, &PlaneSheet::guns4);
    EXPECT_TRUE(guns.written);
    EXPECT_EQ("Payload slot 4: reset to \"N/A\"; this file could not be read: No such file or directory", guns.text);
}

// Every origin is one to three lines.
TEST(FieldOrigin, OneToThreeLines)
{
    // The last plane, too short for a name or a type code, brings in the texts for fields left
    // alone; the other two bring in the long payload texts.
    for (const PlaneBuilder& plane : {ashgrel(), selvander(), PlaneBuilder(3)}) {
        PlaneSheet sheet;
        const PlaneReading reading = decodePlaneBytes(plane.bytes(), sheet);
        for (const SheetField& field : sheetFields) {
            const std::string text = fieldOrigin(reading, field.text).text;
            EXPECT_FALSE(text.empty()) << field.name;
            EXPECT_LE(std::ranges::count(text, '\n'), 2) << field.name;
        }
    }
}

}  // namespace

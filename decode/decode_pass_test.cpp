#include "decode_pass.h"
#include "file_system.h"
#include "plane_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A type 60 plane with every field set.
PlaneBuilder corvane()
{
    PlaneBuilder plane;
    plane.name("Red Kestrel").code(position::engineCode, 1).word(position::weight, 232, 3);
    plane.word(position::armorFront, 384).word(position::armorRear, 1).word(position::armorLeftWing, -256);
    plane.word(position::armorRightWing, 0).word(position::slotMask, 0x0300);
    plane.code(148, 4).code(144, 3).code(140, 2).code(136, 1).code(160, 1);
    plane.code(168, 1).code(180, 1).code(196, 1);
    return plane.type(60);
}

const PlaneSheet corvaneSheet{
    .planeName = "Red Kestrel", .planeType = "Corvane", .engine = "Tarvic V-6", .maxSpeed = "200",
    .weight = "1000", .maxWeight = "4160", .rollTorque = "N/A", .pitchTorque = "N/A",
    .rudderTorque = "N/A", .dragFactor = "N/A", .gunsCaption1 = "Inner Wing Guns",
    .gunsCaption2 = "Inner Wing Guns 2", .gunsCaption3 = "Outer Wing Guns",
    .gunsCaption4 = "Outer Wing Guns 2", .guns1 = "(2) .40 Cal", .guns2 = "(2) .50 Cal",
    .guns3 = "None", .guns4 = "(1) .70 Cal", .hardpoints = "3", .armorFront = "1.5",
    .armorRear = "0.00390625", .armorLeftWing = "-1", .armorRightWing = "0"};

// A matched type writes every field from the catalogue and the file.
TEST(DecodePlaneBytes, MatchedTypeFillsTheSheet)
{
    EXPECT_EQ(corvaneSheet, corvane().decode());
}

// An unknown type code changes only the payload values and the name.
TEST(DecodePlaneBytes, UnknownTypeKeepsEarlierTexts)
{
    PlaneSheet sheet = corvaneSheet;
    decodePlaneBytes(PlaneBuilder().name("Stray").word(position::typeCode, 1, 60).bytes(), sheet);
    PlaneSheet expected = corvaneSheet;
    expected.planeName = "Stray";
    expected.guns1 = expected.guns2 = expected.guns3 = expected.guns4 = "N/A";
    EXPECT_EQ(expected, sheet);
}

// The second of two decodes keeps the engine and name that it does not set.
TEST(DecodePlaneBytes, SecondDecodeKeepsWhatItDoesNotSet)
{
    PlaneSheet sheet;
    decodePlaneBytes(PlaneBuilder().name("Ash").code(position::engineCode, 2).type(64).bytes(), sheet);
    decodePlaneBytes(PlaneBuilder().code(position::engineCode, 6).code(136, 7).type(60).bytes(), sheet);
    EXPECT_EQ("Ash", sheet.planeName);
    EXPECT_EQ("Corvane", sheet.planeType);
    EXPECT_EQ("Pallux 230B", sheet.engine);
    EXPECT_EQ("287", sheet.maxSpeed);
    EXPECT_EQ("N/A", sheet.rollTorque);
    EXPECT_EQ("N/A", sheet.guns1);
    EXPECT_EQ("(1) .30 Cal", sheet.guns2);
}

struct ShortFileCase {
    const char* rule;
    PlaneBuilder plane;
    std::string name;
    std::string type;
    std::string guns4;
};

// Files too short for the type code match no type.
TEST(DecodePlaneBytes, ShortFiles)
{
    const ShortFileCase cases[] = {
        {"no byte at position 5", PlaneBuilder(4), "", "", "N/A"},
        {"name, no type code", PlaneBuilder().name("Shorty").truncate(200), "Shorty", "", "N/A"},
        {"name up to the end of the file", PlaneBuilder().name("abcdef").truncate(8), "abcd", "", "N/A"},
        {"201 bytes hold the type code", PlaneBuilder().type(100), "", "Ulbrane", "(1) .30 Cal"},
    };
    for (const ShortFileCase& c : cases) {
        const PlaneSheet sheet = c.plane.decode();
        EXPECT_EQ(c.name, sheet.planeName) << c.rule;
        EXPECT_EQ(c.type, sheet.planeType) << c.rule;
        EXPECT_EQ(c.guns4, sheet.guns4) << c.rule;
    }
}

// A name may overlap the words; each read takes its own bytes.
TEST(DecodePlaneBytes, NameOverlapsWords)
{
    const std::string name(60, 'B');
    const PlaneSheet sheet = PlaneBuilder().name(name).type(60).decode();
    EXPECT_EQ(name, sheet.planeName);
    EXPECT_EQ(std::to_string(int16_t('B' | 'B' << 8)), sheet.weight);
    EXPECT_EQ("", sheet.engine);  // 'B' at offset 47 is a non-zero low byte
}

struct ArmourCase {
    std::int16_t word;
    const char* text;
};

// Armour is the scaled word's exact decimal value in the caller's separator.
TEST(ScaledWordText, ExactDecimal)
{
    const ArmourCase cases[] = {
        {384, "1.5"},      {1, "0.00390625"},          {-256, "-1"},  {0, "0"},    {-32768, "-128"},
        {32767, "127.99609375"}, {-1, "-0.00390625"}, {64, "0.25"}, {-640, "-2.5"}, {25600, "100"},
    };
    for (const ArmourCase& c : cases)
        EXPECT_EQ(c.text, scaledWordText(c.word, ".")) << c.word;
    EXPECT_EQ("-2,5", scaledWordText(-640, ","));
    EXPECT_EQ("-2,5", PlaneBuilder().word(position::armorRear, -640).type(72).decode(",").armorRear);
}

// Hardpoint flags count only when exactly 1; the weight is the raw word.
TEST(DecodePlaneBytes, HardpointsAndWeight)
{
    PlaneBuilder all;
    for (std::size_t flag : position::hardpointFlags)
        all.code(flag, 1);
    EXPECT_EQ("8", all.type(88).decode().hardpoints);
    EXPECT_EQ("0", PlaneBuilder().code(168, 2).word(172, 1, 1).type(88).decode().hardpoints);
    EXPECT_EQ("-1", PlaneBuilder().word(position::weight, 255, 255).type(88).decode().weight);
    EXPECT_EQ("-32768", PlaneBuilder().word(position::weight, 0, 128).type(88).decode().weight);
}

class DecodePlaneFile : public testing::Test {
protected:
    TemporaryFolder folder;
};

// The file is found as folder, separator, file name; a trailing separator doubles.
TEST_F(DecodePlaneFile, JoinsFolderAndName)
{
    corvane().writeTo(folder.path() / "kestrel.pln");
    PlaneSheet sheet;
    EXPECT_FALSE(decodePlaneFile(folder.text(), "kestrel.pln", sheet));
    EXPECT_EQ(corvaneSheet, sheet);
    const std::string separator(1, platform::separator);
    EXPECT_EQ(folder.text() + separator + separator + "kestrel.pln",
              platform::joinPath(folder.text() + separator, "kestrel.pln"));
    PlaneSheet again;
    EXPECT_FALSE(decodePlaneFile(folder.text() + separator, "kestrel.pln", again));
    EXPECT_EQ(corvaneSheet, again);
}

// A file that cannot be read resets the payload values, keeps the rest and says why.
TEST_F(DecodePlaneFile, UnreadableFileLeavesSheetAndReportsWhy)
{
    std::filesystem::create_directory(folder.path() / "sub");
    for (const char* name : {"missing.pln", "sub", ""}) {
        PlaneSheet sheet = corvaneSheet;
        EXPECT_TRUE(decodePlaneFile(folder.text(), name, sheet)) << name;
        PlaneSheet expected = corvaneSheet;
        expected.guns1 = expected.guns2 = expected.guns3 = expected.guns4 = "N/A";
        EXPECT_EQ(expected, sheet) << name;
    }
}

#ifndef _WIN32  // /proc/self/fd is Linux's: decode_pass_windows_test.cpp checks this by an exclusive open.
// No decode leaves a file open, whatever it met.
TEST_F(DecodePlaneFile, ClosesTheFile)
{
    auto openFiles = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
    };
    corvane().writeTo(folder.path() / "a");
    PlaneBuilder(2000).name(std::string(1500, 'n')).writeTo(folder.path() / "b");
    const auto before = openFiles();
    PlaneSheet sheet;
    for (const char* name : {"a", "b", "missing"})
        (void)decodePlaneFile(folder.text(), name, sheet);
    EXPECT_EQ(before, openFiles());
    EXPECT_EQ(maxNameLength, sheet.planeName.size());
}
#endif

}  // namespace

#include "accessible_texts.h"
#include "decode_pass.h"
#include "display_name.h"
#include "plane_builder.h"
#include "window_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

const LabelSpec& labelNamed(std::string_view name)
{
    const auto label = std::ranges::find(labelSpecs, name, &LabelSpec::name);
    EXPECT_NE(labelSpecs.end(), label) << name;
    return *label;
}

bool plain(std::string_view text)
{
    return text.find_first_of("<>&") == std::string_view::npos;
}

// The controls that take the focus have names of their own, in the order Tab
// walks them, in plain words.
TEST(ControlTexts, NameEachFocusableControlInTabOrder)
{
    std::vector<std::string> controls;
    std::set<std::string> names;
    for (const ControlText& control : controlTexts) {
        controls.emplace_back(control.control);
        names.emplace(control.name);
        EXPECT_NE("", std::string(control.name)) << control.control;
        EXPECT_TRUE(plain(control.name) && plain(control.description)) << control.control;
    }
    EXPECT_EQ((std::vector<std::string>{"Pic1", "File1", "Dir1", "Drive1", "Command1"}), controls);
    EXPECT_EQ(controlTexts.size(), names.size());
}

// Every value label but the title box has a caption beside it: a caption
// label on the same Top, to its left, and none of them a value.
TEST(ValueCaptions, StandBesideTheirValues)
{
    std::set<std::string> captioned;  // the value labels
    for (const ValueCaption& caption : valueCaptions) {
        const LabelSpec& label = labelNamed(caption.captionLabel);
        const LabelSpec& value = *std::ranges::find(labelSpecs, caption.value, &LabelSpec::field);
        EXPECT_EQ(value.top, label.top) << value.name;
        EXPECT_LT(label.left, value.left) << value.name;
        EXPECT_TRUE(label.look == &look::caption || label.look == &look::slotCaption) << value.name;
        EXPECT_TRUE(captioned.insert(value.name).second) << value.name;
    }
    for (const LabelSpec& label : labelSpecs) {
        const bool slotCaption = label.look == &look::slotCaption;
        if (label.field && label.field != &PlaneSheet::planeName && !slotCaption) {
            EXPECT_TRUE(captioned.contains(label.name)) << label.name;
        }
    }
}

// A value label is named by its caption and its text; a payload slot by the
// slot's own caption; an empty text reads "blank".
TEST(LabelName, IsCaptionAndText)
{
    PlaneSheet sheet;
    EXPECT_EQ("Guns1: N/A", labelName(&PlaneSheet::guns1, sheet));
    EXPECT_EQ("Weight: blank", labelName(&PlaneSheet::weight, sheet));
    EXPECT_EQ("Name: blank", labelName(&PlaneSheet::planeName, sheet));

    sheet.planeName = "Swift Needle";
    sheet.weight = "5980";
    sheet.gunsCaption1 = "Inner Wing Guns";
    sheet.guns1 = "(2) .40 Cal";
    sheet.armorLeftWing = "1.25";
    EXPECT_EQ("Name: Swift Needle", labelName(&PlaneSheet::planeName, sheet));
    EXPECT_EQ("Weight: 5980", labelName(&PlaneSheet::weight, sheet));
    EXPECT_EQ("Inner Wing Guns: (2) .40 Cal", labelName(&PlaneSheet::guns1, sheet));
    EXPECT_EQ("Inner Wing Guns", labelName(&PlaneSheet::gunsCaption1, sheet));
    EXPECT_EQ("Left Wing: 1.25", labelName(&PlaneSheet::armorLeftWing, sheet));
}

// The sheet and what the window knows of its decodes, decoded from bytes.
class PlaneDescription : public testing::Test {
protected:
    void decode(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        origins.record("planes/" + name, name, decodePlaneBytes(bytes, sheet), ".");
    }
    void decodeUnreadable(const std::string& name, std::errc reason)
    {
        PlaneReading reading;
        reading.fileError = std::make_error_code(reason);
        origins.record("planes/" + name, name, reading, ".");
    }
    std::string description() const { return planeDescription(sheet, origins); }

    static std::vector<std::uint8_t> sample(const std::string& name)
    {
        std::ifstream file(std::filesystem::absolute(std::getenv("AETHERVANE_SOURCE_DIR")) / "samples" / name,
                           std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    PlaneSheet sheet;
    SheetOrigins origins;
};

const std::string quorrin =
    "Name: Swift Needle, Plane Type: Quorrin, Max Speed: 438, Weight: 5980, Engine: Drummel V-1810 Nitro, "
    "Max Weight: 6545, Roll Torque: 9400, Pitch Torque: 322, Rudder Torque: 44, Drag Factor: 0.220, "
    "Inner Wing Guns: (2) .40 Cal, Outer Wing Guns: (1) .40 Cal, Lower Nose Guns: None, "
    "Upper Nose Guns: (1) .50 Cal, Hardpoints: 2, Armor Front: 2, Armor Rear: 1.5, Armor Left Wing: 1.25, "
    "Armor Right Wing: 1.25";

// Nothing is described before a decode; then the name, type, maximum speed
// and weight come first, and the rest of the sheet follows in its order.
TEST_F(PlaneDescription, ReadsTheSheetWithItsCaptions)
{
    EXPECT_EQ("", description());
    decode("quorrin.pln", sample("quorrin.pln"));
    EXPECT_EQ(quorrin, description());
}

// Texts that the last decode did not write are named as not from this file.
TEST_F(PlaneDescription, NamesTheTextsKeptFromEarlierFiles)
{
    decode("quorrin.pln", sample("quorrin.pln"));
    decode("notes.txt", PlaneBuilder(10).name("Notes").bytes());
    EXPECT_EQ("Name: Notes, Plane Type: Quorrin, Max Speed: 438, Weight: 5980, Engine: Drummel V-1810 Nitro, "
              "Max Weight: 6545, Roll Torque: 9400, Pitch Torque: 322, Rudder Torque: 44, Drag Factor: 0.220, "
              "Inner Wing Guns: N/A, Outer Wing Guns: N/A, Lower Nose Guns: N/A, Upper Nose Guns: N/A, "
              "Hardpoints: 2, Armor Front: 2, Armor Rear: 1.5, Armor Left Wing: 1.25, Armor Right Wing: 1.25. "
              "Not from this file: Plane Type, Max Speed, Weight, Engine, Max Weight, Roll Torque, Pitch Torque, "
              "Rudder Torque, Drag Factor, Hardpoints, Armor Front, Armor Rear, Armor Left Wing, Armor Right Wing",
              description());
}

// A file that cannot be read is named first, as every view names it, with the
// reason, before the sheet it left.
TEST_F(PlaneDescription, SaysFirstThatTheFileCouldNotBeRead)
{
    decode("quorrin.pln", sample("quorrin.pln"));
    decodeUnreadable("gone\xff.pln", std::errc::no_such_file_or_directory);
    const std::string text = description();
    const std::string reason = std::make_error_code(std::errc::no_such_file_or_directory).message();
    EXPECT_EQ(0u, text.find(escapedName("gone\xff.pln") + " could not be read: " + reason + ". Name: Swift Needle, "))
        << text;
    EXPECT_TRUE(text.ends_with(". Not from this file: Name, Plane Type, Max Speed, Weight, Engine, Max Weight, "
                                      "Roll Torque, Pitch Torque, Rudder Torque, Drag Factor, Hardpoints, "
                                      "Armor Front, Armor Rear, Armor Left Wing, Armor Right Wing"))
        << text;
}

}  // namespace

/*
 * Compares the whole output for one sheet with a literal text, so a change in line order, padding
 * or line ends fails the test.
 */
#include "sheet_text.h"

#include "display_name.h"

#include <gtest/gtest.h>

namespace {

// The name stands escaped on its own line; values line up one column past the longest caption.
TEST(TextSheet, EscapedNameThenOneAlignedColumn)
{
    PlaneSheet sheet;
    sheet.planeName = "Ash";
    // With its colon this caption takes 18 characters against 14 for "Rudder Torque:", so it sets
    // the column for every line.
    sheet.gunsCaption3 = "Inner Wing Guns 2";
    sheet.armorRear = "1,5";
    // Text already in the string has to survive, as the call appends.
    std::string out = "before\n";
    writeTextSheet(out, "two\nlines.pln", sheet);
    EXPECT_EQ(std::string("before\n") + escapedName("two\nlines.pln") + "\n" +
              "  Name:              Ash\n"
              "  Plane Type:        \n"
              "  Engine:            \n"
              "  Max Speed:         \n"
              "  Weight:            \n"
              "  Max Weight:        \n"
              "  Roll Torque:       \n"
              "  Pitch Torque:      \n"
              "  Rudder Torque:     \n"
              "  Drag Factor:       \n"
              "  Guns1:             N/A\n"
              "  Guns2:             N/A\n"
              "  Inner Wing Guns 2: N/A\n"
              "  Guns4:             N/A\n"
              "  Hardpoints:        \n"
              "  Front:             \n"
              "  Rear:              1,5\n"
              "  Left Wing:         \n"
              "  Right Wing:        \n"
              "\n",
              out);
}

}  // namespace

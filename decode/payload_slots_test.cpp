/*
 * Pins down how the slot mask, the flags and the calibre words become the four gun texts. The fold
 * is tested alone first; the later tests build a file in memory, decode it into a PlaneSheet and
 * compare the fields. Slot lists here run 4, 3, 2, 1, as payloadSlots does, so one index serves
 * the slot table, the flags and the expected texts.
 */
#include "payload_slots.h"
#include "plane_builder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

struct FoldCase {
    std::uint8_t low;
    std::uint8_t high;
    std::int16_t folded;
};

// The fold drops the top bit of the high byte and rounds the low byte away,
// half to even.
TEST(FoldMask, HighByteLess128RoundedHalfToEven)
{
    // Low byte 128 is an exact half, so those rows show ties going to the even number: 135 gives
    // 7.5 and becomes 8, while 130 gives 2.5 and becomes 2. With 129 over 128 the value is just
    // above 0.5 and becomes 1.
    const FoldCase cases[] = {
        {255, 255, 128}, {0, 255, 127}, {0, 136, 8}, {128, 135, 8}, {0, 132, 4}, {128, 131, 4},
        {128, 130, 2},   {0, 129, 1},   {129, 128, 1}, {128, 128, 0}, {1, 128, 0}, {127, 129, 1},
    };
    for (const FoldCase& c : cases) {
        // The shift binds tighter than the or, and the cast wraps values above 32767 to negative:
        // 128 and 135 make 34688, which becomes -30848.
        const auto mask = static_cast<std::int16_t>(c.low | c.high << 8);
        EXPECT_EQ(c.folded, foldMask(mask)) << int(c.low) << "," << int(c.high);
        EXPECT_EQ(c.folded, effectiveMask(PayloadRule::foldedMask, mask));
        EXPECT_EQ(mask, effectiveMask(PayloadRule::scaledMask, mask));
    }
    // Non-negative masks and -32768 are compared as they are.
    EXPECT_EQ(256, effectiveMask(PayloadRule::foldedMask, 256));
    // Folding would turn -32768 into 0, which fails every threshold just as -32768 does. The
    // decode cases below therefore cannot tell the two apart; this line can.
    EXPECT_EQ(INT16_MIN, effectiveMask(PayloadRule::foldedMask, INT16_MIN));
}

using Slots = std::array<std::string, 4>;  // slot 4, 3, 2, 1

struct SlotCase {
    const char* rule;
    PayloadRule payloadRule;
    std::int16_t mask;
    std::uint8_t calibre;               // every slot's calibre code
    std::array<std::int16_t, 4> flags;  // slot 4, 3, 2, 1
    Slots expected;
};

constexpr std::array<std::int16_t, 4> noFlags{0, 0, 0, 0};
constexpr auto scaledRule = PayloadRule::scaledMask;
constexpr auto foldedRule = PayloadRule::foldedMask;

TEST(DecodePayloadSlots, MaskAndFlagsChooseTheColumn)
{
    const char* p30 = "(2) .30 Cal";
    const char* s30 = "(1) .30 Cal";
    // The scaled rule compares mask / 256 with thresholds 8, 4, 2 and 1, so 0x07FF is 2047 / 256,
    // about 7.996, and pairs slots 3 to 1 only. The folded rule compares a non-negative mask
    // undivided, so 3 already passes 2 and 1.
    const SlotCase cases[] = {
        {"mask 0 gives single guns", scaledRule, 0, 0, noFlags, {s30, s30, s30, s30}},
        {"mask 0 gives single guns", foldedRule, 0, 0, noFlags, {s30, s30, s30, s30}},
        {"high byte 8 pairs every slot", scaledRule, 8 << 8, 0, noFlags, {p30, p30, p30, p30}},
        {"low byte 255 does not reach the next threshold", scaledRule, 0x07FF, 0, noFlags, {s30, p30, p30, p30}},
        {"256 scaled is 1", scaledRule, 256, 0, noFlags, {s30, s30, s30, p30}},
        {"768 scaled is 3", scaledRule, 768, 0, noFlags, {s30, s30, p30, p30}},
        {"raw 256 is at least 8", foldedRule, 256, 0, noFlags, {p30, p30, p30, p30}},
        {"raw 8 passes every threshold", foldedRule, 8, 0, noFlags, {p30, p30, p30, p30}},
        {"8 scaled is below 1", scaledRule, 8, 0, noFlags, {s30, s30, s30, s30}},
        {"raw 3 passes 2 and 1", foldedRule, 3, 0, noFlags, {s30, s30, p30, p30}},
        {"3 scaled is below 1", scaledRule, 3, 0, noFlags, {s30, s30, s30, s30}},
        {"negative masks pass nothing", scaledRule, -1, 0, noFlags, {s30, s30, s30, s30}},
        {"-32768 passes nothing", scaledRule, INT16_MIN, 0, noFlags, {s30, s30, s30, s30}},
        {"-32768 is not folded and passes nothing", foldedRule, INT16_MIN, 0, noFlags, {s30, s30, s30, s30}},
        {"folded 4 passes slots 3 to 1", foldedRule, static_cast<std::int16_t>(0x8400), 2, noFlags,
         {"(1) .50 Cal", "(2) .50 Cal", "(2) .50 Cal", "(2) .50 Cal"}},
        {"flags empty their slots", scaledRule, 512, 1, {0, 1, 0, 256},
         {"(1) .40 Cal", "None", "(2) .40 Cal", "None"}},
        {"-32768 with flags", foldedRule, INT16_MIN, 0, {0, 7, 0, 0}, {s30, "None", s30, s30}},
        {"calibre 5 is None, paired or single", scaledRule, 256, 5, noFlags, {"None", "None", "None", "None"}},
        {"calibre 4", foldedRule, 2, 4, noFlags, {"(1) .70 Cal", "(1) .70 Cal", "(2) .70 Cal", "(2) .70 Cal"}},
        {"unknown calibre leaves the slot", scaledRule, 0, 6, noFlags, {"N/A", "N/A", "N/A", "N/A"}},
        {"a flag empties even an unknown calibre", scaledRule, 0, 6, {1, 0, 0, 0}, {"None", "N/A", "N/A", "N/A"}},
    };
    for (const SlotCase& c : cases) {
        PlaneBuilder plane;
        plane.word(position::slotMask, c.mask);
        for (std::size_t i = 0; i < payloadSlots.size(); ++i)
            plane.code(payloadSlots[i].calibrePosition, c.calibre).word(payloadSlots[i].flagPosition, c.flags[i]);
        // A new sheet per case: a slot that the decode leaves alone still shows the sheet's
        // initial "N/A".
        PlaneSheet sheet;
        decodePayloadSlots(plane.bytes(), c.payloadRule, sheet);
        EXPECT_EQ(c.expected, (Slots{sheet.guns4, sheet.guns3, sheet.guns2, sheet.guns1}))
            << c.rule;
    }
}

// Only a calibre word of exactly 256 times 0 to 5 writes the slot.
TEST(DecodePayloadSlots, CalibreCodeMustBeExact)
{
    // Scaled, these words are 6, -1, 1/256 and 2.5. Truncating instead of comparing exactly would
    // take the last two for codes 0 and 2.
    for (std::int16_t calibre : {std::int16_t(6 << 8), std::int16_t(-256), std::int16_t(1), std::int16_t(640)}) {
        PlaneSheet sheet;
        sheet.guns1 = "earlier";
        decodePayloadSlots(PlaneBuilder().word(136, calibre).bytes(), PayloadRule::scaledMask, sheet);
        EXPECT_EQ("earlier", sheet.guns1) << calibre;
        // Slot 2 reads a calibre word of 0, a known code, so only slot 1 goes unwritten.
        EXPECT_EQ("(1) .30 Cal", sheet.guns2);
    }
}

}  // namespace

#pragma once

#include "catalogue.h"
#include "plane_file.h"
#include "plane_sheet.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct PayloadSlot {
    int number;
    std::string PlaneSheet::*value;
    std::size_t flagPosition;
    std::size_t calibrePosition;
    int threshold;
};

// The four slots in the order they are decoded.
inline constexpr std::array<PayloadSlot, 4> payloadSlots{{
    {4, &PlaneSheet::guns4, 164, 148, 8},
    {3, &PlaneSheet::guns3, 160, 144, 4},
    {2, &PlaneSheet::guns2, 156, 140, 2},
    {1, &PlaneSheet::guns1, 152, 136, 1},
}};

struct CalibreEntry {
    int calibreCode;
    std::string_view single;
    std::string_view paired;
};

inline constexpr std::array<CalibreEntry, 6> calibreTable{{
    {5, "None", "None"},
    {0, "(1) .30 Cal", "(2) .30 Cal"},
    {1, "(1) .40 Cal", "(2) .40 Cal"},
    {2, "(1) .50 Cal", "(2) .50 Cal"},
    {3, "(1) .60 Cal", "(2) .60 Cal"},
    {4, "(1) .70 Cal", "(2) .70 Cal"},
}};

inline constexpr std::string_view emptySlotText = "None";

enum class SlotDecision { paired, single, none };

// Under the folded rule a negative mask other than -32768 becomes its high
// byte less 128 plus its low byte / 256, rounded half to even.
std::int16_t foldMask(std::int16_t mask);

// The mask value that the rule compares: folded where the rule folds.
std::int16_t effectiveMask(PayloadRule rule, std::int16_t mask);

// The threshold test on the effective mask, in exact arithmetic.
bool maskTestPasses(PayloadRule rule, std::int16_t effectiveMask, int threshold);

// A non-zero flag empties the slot; otherwise the mask chooses paired or single.
SlotDecision decideSlot(bool maskPasses, std::int16_t slotFlag);

// The calibre row whose code equals calibreCode exactly, or nullptr.
const CalibreEntry* findCalibre(double calibreCode);

// What one slot read and decided.
struct SlotReading {
    WordRead flag;
    bool maskPasses = false;
    SlotDecision decision = SlotDecision::single;
    WordRead calibre;                            // read for paired and single only
    const CalibreEntry* calibreEntry = nullptr;  // nullptr: no calibre matched, or none was read

    // The text the slot writes; empty when it keeps "N/A".
    std::string_view value() const;
};

struct PayloadReading {
    WordRead slotMask;
    std::int16_t comparedMask = 0;  // what the mask tests compare: the mask, folded where the rule folds
    std::array<SlotReading, payloadSlots.size()> slotReadings{};  // in payloadSlots order, slot 4 first

    bool maskFolded() const { return comparedMask != slotMask.word; }
};

// Reads and decides the four slots. Every slot reads the same mask word, so
// one read and one fold serve all four.
PayloadReading readPayloadSlots(PlaneBytes bytes, PayloadRule rule);

// Writes guns4 to guns1; a slot with an unknown calibre code is left as it is.
void applyPayloadSlots(const PayloadReading& payload, PlaneSheet& sheet);

void decodePayloadSlots(PlaneBytes bytes, PayloadRule rule, PlaneSheet& sheet);

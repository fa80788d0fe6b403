/*
 * Holds eleven planes as constants and turns each into the bytes of a 256-byte plane file. The
 * generator writes those bytes to disk, and the tests compare them with the stored files and
 * decode these again. A change to a row, or to the way a row is laid out in the file, therefore
 * calls for the samples to be generated anew, or the comparison fails.
 */
#pragma once

#include "payload_slots.h"
#include "plane_builder.h"

#include <array>
#include <cstdint>
#include <string_view>

// One sample plane of each type, as the generator writes it to samples/.
struct SamplePlane {
    std::string_view fileName;
    std::string_view name;
    std::uint8_t typeCode;
    std::uint8_t engineCode;
    // A mask with the top bit set does not fit a signed word, so its row must cast it: 0x8400 is
    // 33792 and is held as -31744. Without the cast the braces would reject it as narrowing.
    std::int16_t slotMask;
    std::array<std::uint8_t, 4> calibres;  // slot 1 to slot 4
    std::array<bool, 4> emptySlots;        // slot 1 to slot 4
    std::array<std::int16_t, 4> armour;    // front, rear, left wing, right wing
    // Must not exceed the number of entries in position::hardpointFlags, which samplePlaneFile
    // indexes up to this count.
    int hardpoints;
    std::int16_t weight;
};

inline constexpr std::array<SamplePlane, 11> samplePlanes{{
    {"corvane.pln", "Red Kestrel", 60, 0, 0x0300, {0, 0, 1, 1}, {false, false, false, false},
     {768, 512, 384, 384}, 2, 3120},
    {"ashgrel.pln", "Marsh Harrier", 64, 4, 0x0800, {2, 2, 1, 1}, {false, false, false, true},
     {1280, 896, 640, 640}, 4, 8050},
    {"tessaline.pln", "Grey Matron", 68, 2, 0x0003, {3, 3, 4, 4}, {false, false, false, false},
     {2560, 1920, 1536, 1536}, 8, 14200},
    {"quorrin.pln", "Swift Needle", 72, 5, 0x0100, {1, 1, 2, 2}, {false, false, true, false},
     {512, 384, 320, 320}, 2, 5980},
    {"selvander.pln", "Night Lantern", 76, 3, static_cast<std::int16_t>(0x8400), {2, 2, 3, 4},
     {false, false, false, false}, {1536, 1152, 1024, 1024}, 6, 10240},
    {"pellimor.pln", "Copper Wren", 80, 1, 0x0200, {1, 2, 2, 1}, {false, false, false, false},
     {1024, 768, 704, 704}, 4, 9100},
    {"ombrith.pln", "Iron Abbess", 84, 0, 0x0008, {2, 3, 3, 4}, {false, false, false, false},
     {2304, 1792, 1408, 1408}, 7, 13010},
    {"lanthor.pln", "Blue Falchion", 88, 2, 0x0400, {1, 1, 0, 0}, {false, false, false, false},
     {768, 640, 448, 448}, 3, 7020},
    {"vorrade.pln", "Storm Cantor", 92, 4, 0x0001, {3, 3, 2, 4}, {false, true, false, false},
     {2048, 1664, 1280, 1280}, 6, 12500},
    {"gantrel.pln", "Lucky Sparrow", 96, 1, 0x0100, {2, 1, 1, 1}, {false, false, false, false},
     {640, 512, 384, 448}, 2, 6610},
    {"ulbrane.pln", "Old Thunder", 100, 5, 0x0700, {4, 4, 3, 3}, {false, false, false, false},
     {2816, 2048, 1600, 1600}, 8, 13900},
}};

// The plane file of a sample: 256 bytes, every field at its position.
inline PlaneBuilder samplePlaneFile(const SamplePlane& sample)
{
    // In the order of SamplePlane::armour, as the loop below pairs the two by index.
    constexpr std::array<std::size_t, 4> armourPositions{
        position::armorFront, position::armorRear, position::armorLeftWing, position::armorRightWing};

    PlaneBuilder plane(256);
    plane.name(sample.name).type(sample.typeCode).code(position::engineCode, sample.engineCode);
    plane.word(position::weight, sample.weight).word(position::slotMask, sample.slotMask);
    // Slots count from 1 and the arrays from 0, so slot 4 reads index 3.
    for (const PayloadSlot& slot : payloadSlots) {
        plane.code(slot.calibrePosition, sample.calibres[slot.number - 1]);
        plane.code(slot.flagPosition, sample.emptySlots[slot.number - 1] ? 1 : 0);
    }
    for (std::size_t side = 0; side < armourPositions.size(); ++side)
        plane.word(armourPositions[side], sample.armour[side]);
    // Sets the flags from the first one on: 3 hardpoints set flags 0, 1 and 2.
    for (int flag = 0; flag < sample.hardpoints; ++flag)
        plane.code(position::hardpointFlags[flag], 1);
    return plane;
}

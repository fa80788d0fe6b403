/*
 * Holds the fixed data of the plane types as a compile-time table and declares the two lookups
 * into it. A caller first finds the type by its code, then passes that row on to find one of its
 * engines: 72 and then 4 lead to "Drummel V-1690 Nitro" with speed "399". Either step can give
 * nullptr, so the first result must be tested before it is dereferenced for the second. Codes come
 * in as doubles and must match exactly, with no rounding.
 */
#pragma once

#include <array>
#include <string_view>

// How a type reads the slot mask at position 132.
enum class PayloadRule { scaledMask, foldedMask };

// One engine choice of a plane type. The code is unique only within its type: code 0 is "Tarvic
// V-4" in type 60 and "Pallux 150B" in type 64.
struct EngineEntry {
    int engineCode;
    // For codes 3 to 5 this must be the name at code minus 3 plus " Nitro", or the build fails.
    std::string_view engineName;
    // Three characters, rising with the code across the whole row, so the slowest Nitro engine
    // still beats the fastest plain one: in type 60, "239" at code 3 follows "220" at code 2.
    std::string_view maxSpeed;
};

// One row of the table. Its texts are views that own nothing; in the table they view string
// literals, which last as long as the program.
struct PlaneTypeEntry {
    // Must continue the steps of 4, so a further type would go at the end with 104, and the
    // array's size would grow with it.
    int typeCode;
    std::string_view typeName;
    // The order belongs to the type: "Inner Wing Guns" comes first in type 60 but third in type
    // 64.
    std::array<std::string_view, 4> gunsCaptions;
    // Being text, weights of different lengths don't compare as numbers: "15760" sorts before
    // "4160".
    std::string_view maxWeight;
    // This and the next three can be "N/A", as in type 60, so they can't be parsed as numbers
    // unchecked.
    std::string_view rollTorque;
    std::string_view pitchTorque;
    std::string_view rudderTorque;
    // Text keeps the trailing zero of "0.220", which a number would lose.
    std::string_view dragFactor;
    // Set row by row; the four foldedMask types, 68, 76, 84 and 92, are those whose last caption
    // is "Rear Turret".
    PayloadRule payloadRule;
    // The index equals engineCode. An entry left out would be filled with code 0 and empty texts,
    // which the build check rejects.
    std::array<EngineEntry, 6> engines;
};

// The eleven plane types in ascending type code. Every text is shown as it stands.
inline constexpr std::array<PlaneTypeEntry, 11> planeTypeCatalogue{{
    {60, "Corvane", {"Inner Wing Guns", "Inner Wing Guns 2", "Outer Wing Guns", "Outer Wing Guns 2"},
     "4160", "N/A", "N/A", "N/A", "N/A", PayloadRule::scaledMask,
     {{{0, "Tarvic V-4", "180"}, {1, "Tarvic V-6", "200"}, {2, "Tarvic V-8", "220"},
       {3, "Tarvic V-4 Nitro", "239"}, {4, "Tarvic V-6 Nitro", "266"}, {5, "Tarvic V-8 Nitro", "292"}}}},
    {64, "Ashgrel", {"Nose Guns", "Nose Guns 2", "Inner Wing Guns", "Inner Wing Guns 2"},
     "9525", "8900", "322", "44", "0.255", PayloadRule::scaledMask,
     {{{0, "Pallux 150B", "234"}, {1, "Pallux 190B", "261"}, {2, "Pallux 230B", "287"},
       {3, "Pallux 150B Nitro", "312"}, {4, "Pallux 190B Nitro", "347"}, {5, "Pallux 230B Nitro", "381"}}}},
    {68, "Tessaline", {"Inner Wing Guns", "Outer Wing Guns", "Nose Turret", "Rear Turret"},
     "15760", "7844", "322", "44", "0.346", PayloadRule::foldedMask,
     {{{0, "Kerrow Vantor 4", "113"}, {1, "Kerrow Vantor 5", "126"}, {2, "Kerrow Vantor 6", "138"},
       {3, "Kerrow Vantor 4 Nitro", "150"}, {4, "Kerrow Vantor 5 Nitro", "167"},
       {5, "Kerrow Vantor 6 Nitro", "184"}}}},
    {72, "Quorrin", {"Inner Wing Guns", "Outer Wing Guns", "Lower Nose Guns", "Upper Nose Guns"},
     "6545", "9400", "322", "44", "0.220", PayloadRule::scaledMask,
     {{{0, "Drummel V-1540", "270"}, {1, "Drummel V-1690", "300"}, {2, "Drummel V-1810", "330"},
       {3, "Drummel V-1540 Nitro", "359"}, {4, "Drummel V-1690 Nitro", "399"},
       {5, "Drummel V-1810 Nitro", "438"}}}},
    {76, "Selvander", {"Outer Wing Guns", "Outer Wing Guns 2", "Inner Wing Guns", "Rear Turret"},
     "11015", "8322", "322", "44", "0.276", PayloadRule::foldedMask,
     {{{0, "Gorran & Fennick R400", "216"}, {1, "Gorran & Fennick R600", "240"},
       {2, "Gorran & Fennick R800", "264"}, {3, "Gorran & Fennick R400 Nitro", "287"},
       {4, "Gorran & Fennick R600 Nitro", "319"}, {5, "Gorran & Fennick R800 Nitro", "351"}}}},
    {80, "Pellimor", {"Low Inner Wing Guns", "Low Outer Wing Guns", "Upper Inner Wing Guns", "Upper Outer Wing Guns"},
     "10100", "8566", "322", "44", "0.263", PayloadRule::scaledMask,
     {{{0, "Cyrrus G300", "225"}, {1, "Cyrrus G450", "251"}, {2, "Cyrrus G600", "276"},
       {3, "Cyrrus G300 Nitro", "300"}, {4, "Cyrrus G450 Nitro", "333"}, {5, "Cyrrus G600 Nitro", "367"}}}},
    {84, "Ombrith", {"Inner Wing Guns", "Middle Wing Guns", "Outer Wing Guns", "Rear Turret"},
     "14035", "7966", "322", "44", "0.339", PayloadRule::foldedMask,
     {{{0, "Drummel X-700", "186"}, {1, "Drummel X-900", "207"}, {2, "Drummel X-1100", "227"},
       {3, "Drummel X-700 Nitro", "247"}, {4, "Drummel X-900 Nitro", "275"},
       {5, "Drummel X-1100 Nitro", "302"}}}},
    {88, "Lanthor", {"Outer Wing Guns", "Outer Wing Guns 2", "Inner Wing Guns", "Inner Wing Guns 2"},
     "7610", "8922", "322", "44", "0.231", PayloadRule::scaledMask,
     {{{0, "Ebbler R-1150", "252"}, {1, "Ebbler R-1350", "281"}, {2, "Ebbler R-1550", "309"},
       {3, "Ebbler R-1150 Nitro", "336"}, {4, "Ebbler R-1350 Nitro", "373"},
       {5, "Ebbler R-1550 Nitro", "411"}}}},
    {92, "Vorrade", {"Center Guns", "Center Guns 2", "Outer Wing Guns", "Rear Turret"},
     "13780", "8188", "322", "44", "0.322", PayloadRule::foldedMask,
     {{{0, "Quillmont Ossary 1", "193"}, {1, "Quillmont Ossary 2", "215"},
       {2, "Quillmont Ossary 3", "236"}, {3, "Quillmont Ossary 1 Nitro", "257"},
       {4, "Quillmont Ossary 2 Nitro", "285"}, {5, "Quillmont Ossary 3 Nitro", "314"}}}},
    {96, "Gantrel", {"Center Guns", "Right Fuselage Guns", "Right Wing Guns", "Left Wing Guns"},
     "7205", "9166", "322", "44", "0.222", PayloadRule::scaledMask,
     {{{0, "Halberane Model 46", "261"}, {1, "Halberane Model 77", "290"},
       {2, "Halberane Model 89", "319"}, {3, "Halberane Model 46 Nitro", "347"},
       {4, "Halberane Model 77 Nitro", "385"}, {5, "Halberane Model 89 Nitro", "424"}}}},
    {100, "Ulbrane", {"Inner Wing Guns", "Inner Wing Guns 2", "Outer Wing Guns", "Outer Wing Guns 2"},
     "14675", "7844", "322", "44", "0.346", PayloadRule::scaledMask,
     {{{0, "Ebbler R-1750-C", "180"}, {1, "Ebbler R-1800-C", "201"}, {2, "Ebbler R-2000-C", "221"},
       {3, "Ebbler R-1750-C Nitro", "240"}, {4, "Ebbler R-1800-C Nitro", "267"},
       {5, "Ebbler R-2000-C Nitro", "294"}}}},
}};

// The row whose type code equals typeCode exactly, or nullptr.
const PlaneTypeEntry* findPlaneType(double typeCode);

// The engine of the type whose code equals engineCode exactly, or nullptr.
const EngineEntry* findEngine(const PlaneTypeEntry& type, double engineCode);

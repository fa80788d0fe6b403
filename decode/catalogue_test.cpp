/*
 * Checks the catalogue lookups: a type code picks a row of planeTypeCatalogue, and an engine code
 * then picks an engine of that row. Both lookups take a double and answer with a pointer that is
 * null when no entry fits, so the tests pair exact codes with near misses. Texts and payload rules
 * are checked on the rows themselves.
 */
#include "catalogue.h"

#include <gtest/gtest.h>

namespace {

// Only the exact type codes 60, 64, ... 100 select a row.
TEST(FindPlaneType, ExactCodesOnly)
{
    // Comparing addresses proves that the lookup returns the row itself, and would fail if two
    // rows shared a code.
    for (const PlaneTypeEntry& type : planeTypeCatalogue)
        EXPECT_EQ(&type, findPlaneType(type.typeCode));
    // 60.00390625 and 59.99609375 lie 1/256 either side of 60, so a lookup that rounds to whole
    // codes would fail here.
    for (double code : {60.00390625, 59.99609375, 59.0, 62.0, 104.0, -60.0, 0.0, 56.0})
        EXPECT_EQ(nullptr, findPlaneType(code)) << code;
}

// Display texts are copied character for character.
TEST(PlaneTypeCatalogue, TextsAsShown)
{
    const PlaneTypeEntry& corvane = *findPlaneType(60);
    EXPECT_EQ("Corvane", corvane.typeName);
    EXPECT_EQ("Outer Wing Guns 2", corvane.gunsCaptions[3]);
    EXPECT_EQ("4160", corvane.maxWeight);
    EXPECT_EQ("N/A", corvane.dragFactor);
    EXPECT_EQ("0.220", findPlaneType(72)->dragFactor);
    EXPECT_EQ("Upper Outer Wing Guns", findPlaneType(80)->gunsCaptions[3]);
    EXPECT_EQ("Ulbrane", findPlaneType(100)->typeName);
    EXPECT_EQ(findPlaneType(68)->rollTorque, findPlaneType(100)->rollTorque);
}

// Types 68, 76, 84 and 92 fold the slot mask; the others scale it.
TEST(PlaneTypeCatalogue, PayloadRules)
{
    for (const PlaneTypeEntry& type : planeTypeCatalogue) {
        const bool folds = type.typeCode == 68 || type.typeCode == 76 || type.typeCode == 84 || type.typeCode == 92;
        EXPECT_EQ(folds ? PayloadRule::foldedMask : PayloadRule::scaledMask, type.payloadRule) << type.typeCode;
    }
}

struct EngineCase {
    int typeCode;
    double engineCode;
    const char* name;
    const char* speed;
};

// An engine code selects the type's own engine only when it is exactly 0 to 5.
TEST(FindEngine, ExactCodesOfTheType)
{
    const EngineCase cases[] = {
        {60, 0, "Tarvic V-4", "180"},           {60, 5, "Tarvic V-8 Nitro", "292"},
        {68, 2, "Kerrow Vantor 6", "138"},      {76, 3, "Gorran & Fennick R400 Nitro", "287"},
        {100, 0, "Ebbler R-1750-C", "180"},     {92, 4, "Quillmont Ossary 2 Nitro", "285"},
    };
    for (const EngineCase& c : cases) {
        const EngineEntry* engine = findEngine(*findPlaneType(c.typeCode), c.engineCode);
        // Ends the test on a null engine, which the next two checks would dereference.
        ASSERT_NE(nullptr, engine) << c.typeCode << "/" << c.engineCode;
        EXPECT_EQ(c.name, engine->engineName);
        EXPECT_EQ(c.speed, engine->maxSpeed);
    }
    for (double code : {6.0, -1.0, 1.5, 0.00390625})
        EXPECT_EQ(nullptr, findEngine(*findPlaneType(60), code)) << code;
}

}  // namespace

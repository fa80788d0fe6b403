/*
 * Checks the plane catalogue while compiling and looks up its rows at run time. A row that breaks
 * the code, name or speed rules stops the build, so the lookups need no checks of their own. Both
 * are linear searches that give nullptr for an unknown code.
 */
#include "catalogue.h"

#include <algorithm>

namespace {

// Codes 3 to 5 are the engines of codes 0 to 2 with " Nitro" added.
constexpr bool nitroNamesFollowBaseNames(const PlaneTypeEntry& type)
{
    constexpr std::string_view nitro = " Nitro";
    for (int base = 0; base < 3; ++base) {
        const std::string_view name = type.engines[base].engineName;
        const std::string_view boosted = type.engines[base + 3].engineName;
        // The length test rules out extra text between the base name and the suffix.
        if (boosted.size() != name.size() + nitro.size() || !boosted.starts_with(name) ||
            !boosted.ends_with(nitro))
            return false;
    }
    return true;
}

// Engines hold codes 0 to 5 in order; speeds are three digits and rise with the code.
constexpr bool enginesAreOrdered(const PlaneTypeEntry& type)
{
    for (int code = 0; code < 6; ++code) {
        const EngineEntry& engine = type.engines[code];
        if (engine.engineCode != code || engine.maxSpeed.size() != 3)
            return false;
        // Comparing text gives numeric order only at equal length: "99" would sort after "180".
        if (code > 0 && !(type.engines[code - 1].maxSpeed < engine.maxSpeed))
            return false;
    }
    return true;
}

constexpr bool catalogueIsConsistent()
{
    // Codes run from 60 in steps of 4, so the eleventh row must be 100.
    int expectedCode = 60;
    for (const PlaneTypeEntry& type : planeTypeCatalogue) {
        if (type.typeCode != expectedCode || !nitroNamesFollowBaseNames(type) || !enginesAreOrdered(type))
            return false;
        expectedCode += 4;
    }
    return true;
}

static_assert(catalogueIsConsistent());

}  // namespace

const PlaneTypeEntry* findPlaneType(double typeCode)
{
    // The int code is compared as a double: 72.0 finds type 72, 72.5 or NaN nothing.
    const auto row = std::ranges::find_if(planeTypeCatalogue,
                                          [typeCode](const PlaneTypeEntry& type) { return type.typeCode == typeCode; });
    return row == planeTypeCatalogue.end() ? nullptr : &*row;
}

const EngineEntry* findEngine(const PlaneTypeEntry& type, double engineCode)
{
    const auto row = std::ranges::find_if(type.engines,
                                          [engineCode](const EngineEntry& engine) { return engine.engineCode == engineCode; });
    // Points into the caller's type, so it is valid only as long as that is.
    return row == type.engines.end() ? nullptr : &*row;
}

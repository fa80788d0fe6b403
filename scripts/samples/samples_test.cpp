/*
 * Checks the stored sample files against the table behind them: byte for byte with what the
 * builder makes of each row, and by decoding each file and comparing the sheet with its row. Both
 * tests need the environment variable with the source folder to be set.
 */
#include "catalogue.h"
#include "sample_planes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

std::filesystem::path samplesFolder()
{
    return std::filesystem::path(std::getenv("AETHERVANE_SOURCE_DIR")) / "samples";
}

// The committed samples are what the generator writes.
TEST(Samples, MatchTheGenerator)
{
    for (const SamplePlane& sample : samplePlanes) {
        std::ifstream file(samplesFolder() / sample.fileName, std::ios::binary);
        // A file that cannot be opened gives an empty vector, so a missing sample fails the
        // comparison.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        EXPECT_EQ(samplePlaneFile(sample).bytes(), bytes) << sample.fileName;
    }
}

// Each type has one sample, decoded with its name, engine and payloads.
TEST(Samples, EachDecodesToItsType)
{
    std::set<std::string> types;
    for (const SamplePlane& sample : samplePlanes) {
        PlaneSheet sheet;
        // A result that tests true is a failure; the assert ends the test there, because the
        // checks below read the sheet.
        ASSERT_FALSE(decodePlaneFile(samplesFolder().string(), sample.fileName, sheet)) << sample.fileName;
        EXPECT_EQ(findPlaneType(sample.typeCode)->typeName, sheet.planeType);
        EXPECT_EQ(sample.name, sheet.planeName);
        EXPECT_NE("", sheet.engine) << sample.fileName;
        for (const std::string* guns : {&sheet.guns1, &sheet.guns2, &sheet.guns3, &sheet.guns4})
            EXPECT_NE("N/A", *guns) << sample.fileName;
        EXPECT_EQ(std::to_string(sample.hardpoints), sheet.hardpoints);
        types.insert(sheet.planeType);
    }
    // Equal types fall together in the set, so a type without a sample leaves it smaller than the
    // catalogue.
    EXPECT_EQ(planeTypeCatalogue.size(), types.size());
}

}  // namespace

/*
 * Tests the explain and diff readings of plane files by running them into string streams and
 * checking exit status, output and error text. Small files come from PlaneBuilder in a temporary
 * folder; real ones come from the samples folder. Expected texts are golden files, literals, or
 * the result of decoding the same file afresh, so that a reading cannot drift from the decoder.
 * The helpers carry checks of their own, and a failure in one counts against the test that called
 * it.
 */
#include "diff.h"
#include "explain.h"

#include "decode_pass.h"
#include "file_system_fixture.h"
#include "plane_builder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The variable must be set before the program starts, since a path cannot be built from the null
// that getenv gives otherwise. It must also be absolute: paths made from it are used while
// InFolder has changed the current folder.
const fs::path sourceFolder = std::getenv("AETHERVANE_SOURCE_DIR");
const fs::path samplesFolder = sourceFolder / "samples";

std::string readFile(const fs::path& path)
{
    // Binary mode keeps line ends as stored, so golden files are compared byte for byte.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Runs in folder for the lifetime of the object, so that files go by their short names.
class InFolder {
public:
    // The old folder is saved by the initializer, before the body changes it. The current folder
    // belongs to the whole process, so threads cannot each have their own InFolder.
    explicit InFolder(const fs::path& folder) : before(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(before); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path before;
};

PlaneSheet freshDecode(const fs::path& path)
{
    PlaneSheet sheet;
    PlaneReading reading;
    // A false result means the decode succeeded. The reading is required by the call but dropped
    // here; only the sheet's texts serve as expected values.
    EXPECT_FALSE(decodePlanePath(path.string(), sheet, reading)) << path;
    return sheet;
}

Json explainJson(const fs::path& path)
{
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(0, explainPlaneFile(path.string(), ExplainFormat::json, out, err)) << path;
    EXPECT_EQ("", err.str());
    return Json::parse(out.str());
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the line end, so a closing newline adds no empty last line, and empty text
    // gives an empty vector.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The field map of files that stop early or hold codes that match nothing.
TEST(ExplainText, GoldenOutputs)
{
    TemporaryFolder folder;
    PlaneBuilder(10).name("Shorty").writeTo(folder.path() / "unknown-type.pln");
    PlaneBuilder odd;
    odd.name("\"Odd\\").code(position::engineCode, 6).word(position::slotMask, 0x80, 0x83).code(148, 7).word(144, 1, 0);
    odd.code(140, 5).code(136, 2).word(160, 1, 0).code(168, 1).word(172, 1, 1).code(196, 1);
    odd.word(position::weight, 255, 255).word(position::armorFront, -256).type(84).writeTo(folder.path() / "unknown-codes.pln");
    // Declared after folder, so it is destroyed first and the process has left the temporary
    // folder before that object goes.
    const InFolder inFolder(folder.path());
    for (const char* name : {"unknown-type", "unknown-codes"}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(0, explainPlaneFile(std::string(name) + ".pln", ExplainFormat::text, out, err));
        EXPECT_EQ(readFile(sourceFolder / "cli/testdata" / (std::string(name) + "-explain.txt")), out.str()) << name;
    }
}

// The JSON reading of every sample holds the texts of a fresh decode, and
// every read that a field names is among the reads.
TEST(ExplainJson, FieldsHoldTheTextsOfAFreshDecode)
{
    for (const fs::directory_entry& sample : fs::directory_iterator(samplesFolder)) {
        const PlaneSheet sheet = freshDecode(sample.path());
        const Json json = explainJson(sample.path());
        // The name has its own object in the JSON beside the reads array, so it is put in by hand
        // for fields that refer to it.
        std::set<std::string> reads{"name"};
        for (const Json& read : json["reads"])
            reads.insert(read["read"].get<std::string>());
        // Equal counts, together with the lookup of every field name below, leave no room for an
        // extra field in the JSON.
        ASSERT_EQ(sheetFields.size(), json["fields"].size());
        for (const SheetField& field : sheetFields) {
            const Json& entry = json["fields"][std::string(field.name)];
            EXPECT_EQ(sheet.*field.text, entry["text"]) << sample.path() << " " << field.name;
            EXPECT_TRUE(entry["written"].get<bool>()) << sample.path() << " " << field.name;
            for (const Json& read : entry["reads"])
                EXPECT_TRUE(reads.contains(read.get<std::string>())) << field.name << " " << read;
        }
    }
}

// A file with no plane type has one read and one decision, and says what it left alone.
TEST(ExplainJson, UnknownTypeStopsAfterTheTypeCode)
{
    TemporaryFolder folder;
    PlaneBuilder(10).name("Shorty").writeTo(folder.path() / "short.pln");
    const Json json = explainJson(folder.path() / "short.pln");
    ASSERT_EQ(1u, json["reads"].size());
    EXPECT_EQ("typeCode", json["reads"][0]["read"]);
    // Bytes past the end are shown as zeros, which is why the decision below speaks of code 0.
    EXPECT_EQ("00 00", json["reads"][0]["bytes"]);
    EXPECT_TRUE(json["reads"][0]["pastEnd"].get<bool>());
    ASSERT_EQ(1u, json["decisions"].size());
    EXPECT_EQ("none", json["decisions"][0]["outcome"]);
    EXPECT_EQ("no plane type has code 0", json["decisions"][0]["reason"]);
    EXPECT_EQ("endOfFile", json["name"]["end"]);
    EXPECT_EQ(6, json["name"]["length"]);
    const Json& type = json["fields"]["planeType"];
    EXPECT_FALSE(type["written"].get<bool>());
    EXPECT_TRUE(type["reads"].empty());
    EXPECT_EQ("this file is too short to hold a type code (offsets 199–200)", type["origin"]);
}

class Diff : public testing::Test {
protected:
    // Runs the diff in the folder, so that the files go by their short names.
    int diff(const std::string& a, const std::string& b, DiffFormat format = DiffFormat::text)
    {
        const InFolder inFolder(folder.path());
        // The streams are members, and a test may call diff more than once; without clearing, the
        // second result would follow the first.
        out.str("");
        err.str("");
        return diffPlaneFiles(a, b, format, out, err);
    }

    TemporaryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

// Texts are quoted, with quotes and backslashes escaped, in columns under a header.
TEST_F(Diff, TextQuotesTheTextsInColumns)
{
    PlaneBuilder().name(" Q\"x\\").type(60).writeTo(folder.path() / "a.pln");
    PlaneBuilder().name("Q").word(position::weight, 232, 3).writeTo(folder.path() / "long name.pln");
    // The weight is stored low byte first: 232 + 3 * 256 = 1000, the text expected below.
    PlaneBuilder().name("Q").word(position::weight, 232, 3).type(60).writeTo(folder.path() / "c.pln");
    EXPECT_EQ(1, diff("a.pln", "long name.pln"));
    const std::vector<std::string> lines = linesOf(out.str());
    // One header and 23 differing fields: the second file has no type, and its texts are empty
    // where the first has values such as "0".
    ASSERT_EQ(24u, lines.size());
    EXPECT_EQ("field           a.pln                long name.pln", lines[0]);
    EXPECT_EQ("planeType       \"Corvane\"            \"\"", lines[2]);
    EXPECT_EQ("armorRightWing  \"0\"                  \"\"", lines[23]);
    EXPECT_EQ(1, diff("a.pln", "c.pln"));
    // Both files have type 60, so only name and weight differ and equal fields are left out.
    // Columns fit the longest cell shown plus two spaces: planeName has 9 characters, so the next
    // column starts after 11.
    EXPECT_EQ("field      a.pln      c.pln\n"
              "planeName  \" Q\\\"x\\\\\"  \"Q\"\n"
              "weight     \"0\"        \"1000\"\n",
              out.str());
    EXPECT_EQ("", err.str());
}

// JSON Lines: one object a differing field, with the texts of fresh decodes.
TEST_F(Diff, JsonHasOneObjectADifferingField)
{
    const fs::path a = samplesFolder / "ashgrel.pln";
    const fs::path b = samplesFolder / "vorrade.pln";
    const PlaneSheet sheetA = freshDecode(a);
    const PlaneSheet sheetB = freshDecode(b);
    EXPECT_EQ(1, diff(a.string(), b.string(), DiffFormat::json));
    std::vector<std::string> expected;
    // Going through sheetFields in order makes the comparison check the order of the lines too,
    // and ordered_json keeps the keys as field, a, b.
    for (const SheetField& field : sheetFields)
        if (sheetA.*field.text != sheetB.*field.text)
            expected.push_back(Json{{"field", field.name}, {"a", sheetA.*field.text}, {"b", sheetB.*field.text}}.dump());
    // Without a differing field, the comparison below would hold for two empty lists and prove
    // nothing.
    EXPECT_LT(0u, expected.size());
    EXPECT_EQ(expected, linesOf(out.str()));
}

// Equal files exit 0 with no output; a file that cannot be read exits 2 and says why.
TEST_F(Diff, ExitStatusAsDiffGivesIt)
{
    const std::string sample = (samplesFolder / "corvane.pln").string();
    EXPECT_EQ(0, diff(sample, sample));
    EXPECT_EQ("", out.str());
    EXPECT_EQ("", err.str());
    // The first file is readable, yet nothing may reach the output once the second fails.
    EXPECT_EQ(2, diff(sample, "missing.pln", DiffFormat::json));
    EXPECT_EQ("", out.str());
    EXPECT_EQ("planesheet: missing.pln: " + missingFileReason() + "\n", err.str());
}

}  // namespace

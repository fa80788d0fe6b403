#include "sheet_output.h"

#include "display_name.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;

// What nlohmann::json writes for the same record: the JSON records were made by it once, and must not change.
std::string oracleRecord(std::string_view file, const PlaneSheet& sheet)
{
    nlohmann::ordered_json object;
    object["file"] = file;
    if (!isValidUtf8(file))
        object["fileBytes"] = base64(file);
    for (const SheetField& field : sheetFields)
        object[std::string(field.name)] = sheet.*field.text;
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string written(std::string_view file, const PlaneSheet& sheet)
{
    std::string out;
    writeJsonSheet(out, file, sheet);
    return out;
}

// Escapes, control characters, non-ASCII text and every kind of invalid UTF-8 come out as nlohmann::json writes them.
TEST(JsonSheet, WritesWhatNlohmannJsonWrites)
{
    const std::vector<std::string> texts{
        "",
        "plain.pln",
        "quote\" backslash\\ slash/",
        "\b\t\n\f\r \x01\x1f\x7f end"s,
        "nul \0 inside"s,
        "Pl\xc3\xa4ne \xe2\x82\xac \xf0\x9f\x9b\xa9 \xc2\x80\xc2\x9f",
        "stray \x80 \xbf continuation",
        "lead alone \xc3 \xe2\x82 \xf0\x9f\x9b then",
        "cut at the end \xe2\x82",
        "cut at the end \xf0\x9f",
        "overlong \xc0\xaf \xc1\xbf \xe0\x80\xaf \xf0\x80\x80\xaf",
        "surrogates \xed\xa0\x80 \xed\xbf\xbf, and \xed\x9f\xbf",
        "too high \xf4\x90\x80\x80 \xf5\x80 \xff\xfe, and \xf4\x8f\xbf\xbf",
        "lead then ASCII \xe2( \xf0\x9fx",
        "latin1 caf\xe9.pln",
    };
    for (const std::string& text : texts) {
        PlaneSheet sheet;
        sheet.planeName = text;
        sheet.engine = "Engine \"" + text + "\"";
        EXPECT_EQ(oracleRecord(text, sheet), written(text, sheet)) << escapedName(text);
    }
}

// Random bytes, weighted to the bytes that start or continue UTF-8, come out as nlohmann::json writes them.
TEST(JsonSheet, WritesRandomBytesAsNlohmannJsonDoes)
{
    std::mt19937 random(20240611);
    const std::string alphabet = "a\"\\\n\x01\x7f\x80\x8f\x90\x9f\xa0\xbf\xc0\xc2\xdf\xe0\xe1\xed\xef\xf0\xf1\xf4\xf5\xff"s;
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 12);
    for (int round = 0; round < 20'000; ++round) {
        std::string text;
        for (std::size_t i = length(random); i > 0; --i)
            text += alphabet[pick(random)];
        PlaneSheet sheet;
        sheet.planeName = text;
        ASSERT_EQ(oracleRecord(text, sheet), written(text, sheet)) << escapedName(text);
    }
}

}  // namespace

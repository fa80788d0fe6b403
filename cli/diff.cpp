/*
 * Decodes two files onto separate sheets, compares them member by member through the sheetFields
 * table, and writes the differing fields as aligned text or as JSON lines. Both decodes finish
 * before any output begins, so a file that cannot be read leaves out untouched.
 */
#include "diff.h"

#include "decode_pass.h"
#include "display_name.h"
#include "file_error.h"
#include "quoted_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

struct FieldDifference {
    std::string_view field;
    std::string a;
    std::string b;
};

// Columns are counted in characters: a UTF-8 sequence is one.
std::size_t columnsOf(std::string_view text)
{
    // Continuation bytes have the form 10xxxxxx and are skipped: the bytes C3 A9 count as one
    // column.
    return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

void writeText(const std::array<std::string, 3>& header, const std::vector<FieldDifference>& differences,
               std::ostream& out)
{
    std::vector<std::array<std::string, 3>> rows{header};
    for (const FieldDifference& difference : differences)
        rows.push_back({std::string(difference.field), quotedText(difference.a), quotedText(difference.b)});
    // Only the first two columns are measured and padded; the third ends the line, so it needs no
    // trailing blanks.
    std::array<std::size_t, 2> widths{};
    for (const auto& row : rows)
        for (std::size_t column = 0; column < widths.size(); ++column)
            widths[column] = std::max(widths[column], columnsOf(row[column]));
    for (const auto& row : rows) {
        // The widest text gets two blanks and shorter ones more: 5 columns in a width of 12 are
        // followed by 9. The width is at least the text's own, so the subtraction cannot wrap.
        for (std::size_t column = 0; column < widths.size(); ++column)
            out << row[column] << std::string(widths[column] + 2 - columnsOf(row[column]), ' ');
        out << row[2] << '\n';
    }
}

void writeJson(const std::vector<FieldDifference>& differences, std::ostream& out)
{
    for (const FieldDifference& difference : differences) {
        const nlohmann::ordered_json line{{"field", difference.field}, {"a", difference.a}, {"b", difference.b}};
        // With replace, invalid UTF-8 in a text becomes U+FFFD; the default handler would throw.
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    }
}

}  // namespace

int diffPlaneFiles(const std::string& a, const std::string& b, DiffFormat format, std::ostream& out,
                   std::ostream& err)
{
    std::array<PlaneSheet, 2> sheets;
    bool unreadable = false;
    // The loop goes on after a failure, so two unreadable files give two reports.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string& path = i == 0 ? a : b;
        PlaneReading reading;
        if (const std::error_code error = decodePlanePath(path, sheets[i], reading)) {
            writeFileError(err, path, error);
            unreadable = true;
        }
    }
    if (unreadable)
        return 2;

    std::vector<FieldDifference> differences;
    for (const SheetField& field : sheetFields)
        if (sheets[0].*field.text != sheets[1].*field.text)
            differences.push_back({field.name, sheets[0].*field.text, sheets[1].*field.text});
    if (differences.empty())
        return 0;
    if (format == DiffFormat::json)
        writeJson(differences, out);
    else
        writeText({"field", escapedName(a), escapedName(b)}, differences, out);
    return 1;
}

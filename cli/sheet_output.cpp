#include "sheet_output.h"

#include "display_name.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace {

bool needsQuotes(std::string_view text)
{
    return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

// True when a record written unquoted has no comma but its separators and
// nothing else that RFC 4180 quotes.
bool isPlainRecord(std::string_view record, std::size_t separators)
{
    return static_cast<std::size_t>(std::ranges::count(record, ',')) == separators &&
           record.find('"') == std::string_view::npos && record.find('\r') == std::string_view::npos &&
           record.find('\n') == std::string_view::npos;
}

void writeCsvField(std::string& out, std::string_view text)
{
    if (!needsQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

void writeJsonSheet(std::string& out, std::string_view file, const PlaneSheet& sheet)
{
    nlohmann::ordered_json object;
    object["file"] = file;
    if (!isValidUtf8(file))
        object["fileBytes"] = base64(file);
    for (const SheetField& field : sheetFields)
        object[std::string(field.name)] = sheet.*field.text;
    out += object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out += '\n';
}

void writeCsvHeader(std::string& out)
{
    out += "file";
    for (const SheetField& field : sheetFields)
        out.append(1, ',').append(field.name);
    out += "\r\n";
}

void writeCsvSheet(std::string& out, std::string_view file, const PlaneSheet& sheet)
{
    // Fields almost never need quotes: write the record as it is, check it
    // once, and write it field by field only where it does.
    const std::size_t start = out.size();
    out += file;
    for (const SheetField& field : sheetFields)
        (out += ',') += sheet.*field.text;
    if (isPlainRecord(std::string_view(out).substr(start), sheetFields.size())) {
        out += "\r\n";
        return;
    }
    out.resize(start);
    writeCsvField(out, file);
    for (const SheetField& field : sheetFields) {
        out += ',';
        writeCsvField(out, sheet.*field.text);
    }
    out += "\r\n";
}

void writeSheetHeader(std::string& out, SheetFormat format)
{
    if (format == SheetFormat::csv)
        writeCsvHeader(out);
}

void writeSheet(std::string& out, SheetFormat format, std::string_view file, const PlaneSheet& sheet)
{
    switch (format) {
    case SheetFormat::text: writeTextSheet(out, file, sheet); break;
    case SheetFormat::json: writeJsonSheet(out, file, sheet); break;
    case SheetFormat::csv: writeCsvSheet(out, file, sheet); break;
    }
}

std::string base64(std::string_view bytes)
{
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j)
            group = group << 8 | (j < count ? static_cast<std::uint8_t>(bytes[i + j]) : 0u);
        for (std::size_t j = 0; j < 4; ++j)
            text += j <= count ? alphabet[group >> (18 - 6 * j) & 0x3F] : '=';
    }
    return text;
}

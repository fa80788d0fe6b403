#include "sheet_output.h"

#include "display_name.h"

#include <algorithm>
#include <array>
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

// How many bytes a UTF-8 sequence that starts with byte has, and the range
// of its second byte; a length of 0 for a byte that starts none. Overlong
// forms, surrogates and code points past U+10FFFF start none.
struct Utf8Lead {
    std::uint8_t length, low, high;
};

constexpr Utf8Lead utf8Lead(std::uint8_t byte)
{
    if (byte >= 0xC2 && byte <= 0xDF)
        return {2, 0x80, 0xBF};
    if (byte == 0xE0)
        return {3, 0xA0, 0xBF};
    if (byte == 0xED)
        return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF)
        return {3, 0x80, 0xBF};
    if (byte == 0xF0)
        return {4, 0x90, 0xBF};
    if (byte == 0xF4)
        return {4, 0x80, 0x8F};
    if (byte >= 0xF1 && byte <= 0xF3)
        return {4, 0x80, 0xBF};
    return {0, 0x80, 0xBF};
}

// The length of the valid UTF-8 sequence at the start of bytes; 0 where
// there is none. invalid is then how many bytes one U+FFFD stands for: the
// longest start of a sequence that could still have been valid, at least 1.
std::size_t utf8SequenceAt(std::string_view bytes, std::size_t& invalid)
{
    const Utf8Lead lead = utf8Lead(static_cast<std::uint8_t>(bytes[0]));
    std::size_t i = 1;
    for (; i < lead.length && i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        if (byte < (i == 1 ? lead.low : 0x80) || byte > (i == 1 ? lead.high : 0xBF))
            break;
    }
    invalid = i;
    return lead.length != 0 && i == lead.length ? i : 0;
}

void appendEscapedJsonText(std::string& out, std::string_view text)
{
    constexpr std::string_view hex = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c >= 0x80) {
            std::size_t invalid = 0;
            if (const std::size_t length = utf8SequenceAt(text.substr(i), invalid)) {
                out.append(text, i, length);
                i += length;
            } else {
                out += "\xEF\xBF\xBD";
                i += invalid;
            }
            continue;
        }
        ++i;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20)
                (out += "\\u00") += {hex[c >> 4], hex[c & 0xF]};
            else
                out += static_cast<char>(c);
        }
    }
}

}  // namespace

namespace {

// Looks at every byte without a branch: the texts are short, and this runs
// for every field of every record.
bool needsJsonEscapes(std::string_view text)
{
    bool escape = false;
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        escape |= (byte < 0x20) | (byte >= 0x80) | (byte == '"') | (byte == '\\');
    }
    return escape;
}

// The text of a JSON string without its quotes. Almost every text holds
// nothing to escape: it is copied whole.
void appendJsonText(std::string& out, std::string_view text)
{
    if (needsJsonEscapes(text))
        appendEscapedJsonText(out, text);
    else
        out += text;
}

// What stands before each field's text in a record: ,"planeName":"
const std::array<std::string, sheetFields.size()>& jsonFieldStarts()
{
    static const std::array<std::string, sheetFields.size()> starts = [] {
        std::array<std::string, sheetFields.size()> texts;
        for (std::size_t i = 0; i < sheetFields.size(); ++i)
            texts[i] = "\",\"" + std::string(sheetFields[i].name) + "\":\"";
        return texts;
    }();
    return starts;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    appendJsonText(out, text);
    out += '"';
}

void writeJsonSheet(std::string& out, std::string_view file, const PlaneSheet& sheet)
{
    out += "{\"file\":\"";
    // A name with nothing to escape is ASCII, and so valid UTF-8.
    if (!needsJsonEscapes(file)) {
        out += file;
    } else {
        appendEscapedJsonText(out, file);
        if (!isValidUtf8(file))
            (out += "\",\"fileBytes\":\"") += base64(file);
    }
    const auto& starts = jsonFieldStarts();
    for (std::size_t i = 0; i < sheetFields.size(); ++i) {
        out += starts[i];
        appendJsonText(out, sheet.*sheetFields[i].text);
    }
    out += "\"}\n";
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

#pragma once

#include "plane_sheet.h"
#include "sheet_text.h"

#include <string>
#include <string_view>

// The three output formats of planesheet. Each writer appends one decoded
// file, named by its path as given or built, to out.
enum class SheetFormat { text, json, csv };

// Text: writeTextSheet, which the window's Copy shares.
// text as a JSON string, byte for byte as nlohmann::json's dump(-1, ' ',
// false, error_handler_t::replace) writes it: '"' and '\\' escaped, control
// characters as \b, \t, \n, \f, \r or \u00xx, other characters as they are, and
// each run of bytes that cannot be UTF-8 as U+FFFD.
void appendJsonString(std::string& out, std::string_view text);

// JSON Lines: "file" with bytes that are not UTF-8 as U+FFFD, and then, only
// for such a name, "fileBytes", its exact bytes in base64.
void writeJsonSheet(std::string& out, std::string_view file, const PlaneSheet& sheet);
// CSV as RFC 4180 quotes it, the name as raw bytes, after a header row.
void writeCsvHeader(std::string& out);
void writeCsvSheet(std::string& out, std::string_view file, const PlaneSheet& sheet);

void writeSheetHeader(std::string& out, SheetFormat format);
void writeSheet(std::string& out, SheetFormat format, std::string_view file, const PlaneSheet& sheet);

// The standard base64 alphabet, with padding.
std::string base64(std::string_view bytes);

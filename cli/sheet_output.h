#pragma once

#include "plane_sheet.h"

#include <ostream>
#include <string>
#include <string_view>

// The three output formats of planesheet; each writes one decoded file.
void writeTextSheet(std::ostream& out, std::string_view file, const PlaneSheet& sheet);
void writeJsonSheet(std::ostream& out, std::string_view file, const PlaneSheet& sheet);
void writeCsvHeader(std::ostream& out);
void writeCsvSheet(std::ostream& out, std::string_view file, const PlaneSheet& sheet);

// A CSV field, quoted where RFC 4180 asks for it.
std::string csvField(std::string_view text);

#pragma once

#include "plane_file.h"
#include "plane_reading.h"
#include "plane_sheet.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {
class HeldFolder;
}

// A scaled word as exact decimal text: at most 8 fraction digits, no trailing
// zeros, no exponent.
std::string scaledWordText(std::int16_t word, std::string_view decimalSeparator);

// Decodes the plane file folder/fileName (joined by platform::joinPath) into
// sheet. The payload values are reset to "N/A" first; a file that cannot be
// read changes nothing else, and the reason is returned. Never throws.
std::error_code decodePlaneFile(std::string_view folder, std::string_view fileName, PlaneSheet& sheet,
                                std::string_view decimalSeparator = ".");

// The same pass, also giving what it read and decided. A file that cannot be
// read gives a reading that holds only the reason.
std::error_code decodePlaneFile(std::string_view folder, std::string_view fileName, PlaneSheet& sheet,
                                PlaneReading& reading, std::string_view decimalSeparator = ".");

// The same pass on the entry fileName of a folder held open.
std::error_code decodePlaneFile(const platform::HeldFolder& folder, std::string_view fileName, PlaneSheet& sheet,
                                PlaneReading& reading, std::string_view decimalSeparator = ".");

// The same pass on the file at path, as it stands.
std::error_code decodePlanePath(const std::string& path, PlaneSheet& sheet, PlaneReading& reading,
                                std::string_view decimalSeparator = ".");

// The same pass on bytes already in memory.
PlaneReading decodePlaneBytes(PlaneBytes bytes, PlaneSheet& sheet, std::string_view decimalSeparator = ".");

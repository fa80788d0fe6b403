#pragma once

#include <string>
#include <ostream>
#include <system_error>

// Writes the field map of one plane file: for every value the decoder reads,
// where its bytes lie, what they hold and what they became.
std::error_code explainPlaneFile(const std::string& path, std::ostream& out);

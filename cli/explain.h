#pragma once

#include <ostream>
#include <string>

enum class ExplainFormat { text, json };

// planesheet --explain: writes the field map of the plane file at path, made
// from the reading of one decode: for every value read, where its bytes lie,
// what they hold and what they became. JSON gives the same as one object.
// Returns the exit status: 0, or 1 when the file cannot be read, which is
// reported on err.
int explainPlaneFile(const std::string& path, ExplainFormat format, std::ostream& out, std::ostream& err);

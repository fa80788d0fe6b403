#pragma once

#include <ostream>
#include <string>

enum class DiffFormat { text, json };

// planesheet --diff: decodes the plane files a and b on fresh sheets and
// writes the fields whose texts differ, in sheet order. Text: a header line
// naming both files, then one line a field: its name and the two texts, each
// quoted, in aligned columns. JSON: one object a field, {"field", "a", "b"}.
// Returns diff's exit status: 0 when no field differs, 1 when some do, 2 when
// a file cannot be read (reported on err; nothing goes to out).
int diffPlaneFiles(const std::string& a, const std::string& b, DiffFormat format, std::ostream& out,
                   std::ostream& err);

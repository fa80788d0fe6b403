#pragma once

#include "plane_sheet.h"

#include <string>
#include <string_view>

// A sheet as text that people read and paste: the file's name escaped (so that
// one file is always one record), then the window's labels, top to bottom, and
// their texts, one a line, in one column. planesheet's text output and the
// window's Copy write it.
void writeTextSheet(std::string& out, std::string_view file, const PlaneSheet& sheet);

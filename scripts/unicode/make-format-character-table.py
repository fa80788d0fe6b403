#!/usr/bin/env python3
"""Writes decode/format_characters.h: the code points of Unicode's categories
Cf (format), Zl (line separator) and Zp (paragraph separator), as ranges, from
the Unicode data of this Python's unicodedata module."""
import pathlib
import sys
import unicodedata

CATEGORIES = {"Cf", "Zl", "Zp"}


def ranges():
    first = None
    for code in range(0x110001):
        inside = code <= 0x10FFFF and unicodedata.category(chr(code)) in CATEGORIES
        if inside and first is None:
            first = code
        elif not inside and first is not None:
            yield first, code - 1
            first = None


def main():
    found = list(ranges())
    rows = ",\n".join(f"    {{0x{first:04X}, 0x{last:04X}}}" for first, last in found)
    text = f"""#pragma once

// Made by scripts/unicode/make-format-character-table.py from Unicode
// {unicodedata.unidata_version} (Python's unicodedata): the code points of the categories Cf (format:
// bidirectional controls, zero-width characters, U+FEFF ...), Zl and Zp (U+2028
// and U+2029), first and last of each run, by code point. They steer how the
// text around them is laid out (its direction, joins and line breaks) and most
// draw nothing, so a name holding them can look like another name.

#include <array>

struct CodePointRange {{
    char32_t first;
    char32_t last;
}};

inline constexpr std::array<CodePointRange, {len(found)}> formatCharacterRanges{{{{
{rows},
}}}};
"""
    target = pathlib.Path(__file__).resolve().parents[2] / "decode" / "format_characters.h"
    target.write_text(text)
    print(f"wrote {target}", file=sys.stderr)


main()

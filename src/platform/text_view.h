// The graphics screen shown in text: one character for each 8 x 8 cell, so a chart can be
// read on an 80 x 25 terminal and on a line printer.
#pragma once

#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace varno {

// The 25 rows of the view. Cells where a character was written show that character. Other
// cells show their pixels: with utf8, as a braille pattern whose eight dots each stand for a
// block 4 pixels wide and 2 tall (lit when any of its pixels is); without, as one of
// ' ', '.', '|', '-', '/', '\' or '#' after the shape of the pixels in the cell.
std::vector<std::string> textView(const Display& d, bool utf8);

// The plain ASCII character for the 8 x 8 cell at 0-based row r and column c.
char asciiCell(const Bitmap& b, int r, int c);

// True when the locale the environment names is UTF-8: the first of LC_ALL, LC_CTYPE and
// LANG that is set and not empty decides. Null pointers stand for unset variables.
bool localeIsUtf8(const char* lcAll, const char* lcCtype, const char* lang);

}  // namespace varno

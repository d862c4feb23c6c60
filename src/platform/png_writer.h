// The graphics screen as a PNG image: 1280 x 800 pixels, each pixel of the 640 x 200 screen a
// block 2 wide and 4 tall (the tall pixels of the display), in two colours.
#pragma once

#include <string>

#include "platform/bitmap.h"

namespace varno::png {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// Writes the bitmap to path, replacing an existing file in one step (a temporary file in the
// same folder, then a rename). On failure returns false with the reason in why.
bool write(const Bitmap& b, const std::string& path, std::string& why);

// The PNG bytes of the bitmap; empty with why set on failure.
std::string encode(const Bitmap& b, std::string& why);

// The PNG bytes of a true-colour picture given as rows of 32-bit words 0x00RRGGBB in the
// machine's byte order (a cairo RGB24 image), stride bytes from one row to the next; empty
// with why set on failure.
std::string encodeXrgb(const unsigned char* pixels, int width, int height, int stride,
                       std::string& why);

// base made safe as a file name in the current folder, with ".png" added: letters, digits,
// '-', '_' and '.' stay, any other character becomes '_', a leading '.' too; an empty base
// becomes "chart".
// The characters of base made safe for a file name (letters, digits, '-', '_', a '.' not
// first; anything else '_'), without an extension; empty for an empty base.
std::string safeStem(const std::string& base);
std::string safeName(const std::string& base);

}  // namespace varno::png

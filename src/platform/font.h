// The built-in 8 x 8 character font of the graphics screen: characters 0 to 127, the
// printable ones drawn for this program, the control characters blank.
#pragma once

#include <cstdint>

namespace varno::font {

// Row r (0 top .. 7 bottom) of character ch as eight bits, the leftmost pixel in the high
// bit. Characters outside 0..127 and the control characters are blank.
std::uint8_t row(int ch, int r);

// True when pixel (x, y) of character ch's 8 x 8 cell is lit (x 0 left, y 0 top).
inline bool lit(int ch, int x, int y) {
  if (x < 0 || x > 7) return false;
  return (row(ch, y) >> (7 - x)) & 1u;
}

}  // namespace varno::font

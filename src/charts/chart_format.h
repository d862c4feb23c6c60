// The file formats of the charts and their extensions, known to the program and to the
// chart module alike.
#pragma once

namespace varno::charts {

enum class Format { Png, Svg, Pdf };

// ".png", ".svg" or ".pdf".
constexpr const char* extension(Format f) {
  switch (f) {
    case Format::Png:
      return ".png";
    case Format::Svg:
      return ".svg";
    case Format::Pdf:
      return ".pdf";
  }
  return ".png";
}

}  // namespace varno::charts

// What a caller asks for when it wants a font, and the pixel metrics it gets back.
// Heights follow the platform font: -h is an em height of h pixels, +h a cell height
// (ascent + descent) of h pixels, 0 the default of -11.
#pragma once

#include <cstddef>
#include <string>

namespace vcl::text {

constexpr int kDefaultFontHeight = -11;

struct FontRequest {
  std::string Family = "MS Sans Serif";
  int Height = kDefaultFontHeight;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;

  bool operator==(const FontRequest&) const = default;
};

struct FontRequestHash {
  size_t operator()(const FontRequest& request) const;
};

// Pixel metrics of a font. Offsets are in rows from the baseline (the first row below the
// glyph bodies), positive downwards; a line is drawn from that row over `Thickness` rows.
struct FontMetrics {
  int EmHeight = 0;          // pixels per em the glyphs are rendered at
  int Ascent = 0;            // rows above the baseline
  int Descent = 0;           // rows from the baseline down
  int Height = 0;            // Ascent + Descent: the text cell and the line height
  int InternalLeading = 0;   // Height - EmHeight
  int AverageCharWidth = 0;  // sets the tab stops of expanded tabs
  int UnderlineOffset = 0;
  int UnderlineThickness = 1;
  int StrikeoutOffset = 0;   // negative: above the baseline
  int StrikeoutThickness = 1;
};

}  // namespace vcl::text

// From a face's design metrics and a requested platform height to the pixel size the
// glyphs are rendered at and the pixel metrics of the font. Pure arithmetic, no FreeType.
#pragma once

#include "text/FontRequest.h"

namespace vcl::text {

// Metrics of a face in its design units. Ascent and descent are the platform's cell
// metrics (OS/2 Windows ascent and descent, hhea where the face has no OS/2 table).
struct DesignMetrics {
  int UnitsPerEm = 2048;
  int Ascent = 0;              // above the baseline
  int Descent = 0;             // below the baseline, positive
  int UnderlinePosition = 0;   // centre of the underline stroke, negative below the baseline
  int UnderlineThickness = 0;
  int StrikeoutPosition = 0;   // top of the strikeout stroke above the baseline
  int StrikeoutThickness = 0;
  int AverageCharWidth = 0;
};

// Largest em height the engine renders; larger requests are clamped to it.
constexpr int kMaxEmHeight = 1000;

// Ascent and descent are the scaled design values rounded up, as the platform's rasteriser
// does (Liberation Sans at 11 pixels: 9.96 and 2.33 give 10 and 3, height 13).
// A negative height -h renders at an em of h pixels. A positive height h takes the largest
// whole em whose cell fits in h and gives the rows left over to the descent, so that the
// cell is exactly h high: for Liberation Sans +13 is the same font as -11.
FontMetrics ScaleMetrics(const DesignMetrics& design, int height);

}  // namespace vcl::text

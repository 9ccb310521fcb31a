#include "text/FontScaling.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vcl::text {

namespace {

int64_t Units(const DesignMetrics& d) { return std::max(1, d.UnitsPerEm); }

// n / d for d > 0, rounded up or to nearest (halves away from zero); n may be negative.
int64_t CeilDiv(int64_t n, int64_t d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }
int64_t RoundDiv(int64_t n, int64_t d) { return n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d)); }

int ScaleCeil(int value, int em, const DesignMetrics& d) { return int(CeilDiv(int64_t(value) * em, Units(d))); }
int ScaleRound(int value, int em, const DesignMetrics& d) { return int(RoundDiv(int64_t(value) * em, Units(d))); }

int CellHeight(const DesignMetrics& d, int em) {
  return ScaleCeil(std::max(0, d.Ascent), em, d) + ScaleCeil(std::max(0, d.Descent), em, d);
}

// The largest em whose rounded-up cell is at most `cell` rows high.
int EmForCellHeight(const DesignMetrics& d, int cell) {
  const int64_t designCell = std::max(1, std::max(0, d.Ascent) + std::max(0, d.Descent));
  int em = int(std::min<int64_t>(kMaxEmHeight, (int64_t(cell) * Units(d) + designCell - 1) / designCell));
  while (em > 1 && CellHeight(d, em) > cell) --em;
  return std::max(1, em);
}

}  // namespace

FontMetrics ScaleMetrics(const DesignMetrics& design, int height) {
  if (height == 0) height = kDefaultFontHeight;
  // Magnitudes beyond the largest em are clamped before any arithmetic can overflow.
  const int magnitude = int(std::min<int64_t>(std::llabs(int64_t(height)), kMaxEmHeight));
  const int em = height < 0 ? magnitude : EmForCellHeight(design, magnitude);

  FontMetrics m;
  m.EmHeight = em;
  m.Ascent = ScaleCeil(std::max(0, design.Ascent), em, design);
  m.Descent = ScaleCeil(std::max(0, design.Descent), em, design);
  if (height > 0) {
    m.Ascent = std::min(m.Ascent, magnitude);
    m.Descent = magnitude - m.Ascent;
  }
  m.Height = m.Ascent + m.Descent;
  m.InternalLeading = m.Height - em;
  m.AverageCharWidth = std::max(1, ScaleRound(design.AverageCharWidth, em, design));

  m.UnderlineThickness = std::max(1, ScaleRound(design.UnderlineThickness, em, design));
  // Top row of the underline: its centre below the baseline less half its pixel thickness.
  m.UnderlineOffset = int(RoundDiv(-2 * int64_t(design.UnderlinePosition) * em - int64_t(m.UnderlineThickness) * Units(design),
                                   2 * Units(design)));
  m.StrikeoutThickness = std::max(1, ScaleRound(design.StrikeoutThickness, em, design));
  m.StrikeoutOffset = -ScaleRound(design.StrikeoutPosition, em, design);

  // Both lines stay inside the cell, whatever the face claims.
  m.UnderlineThickness = std::min(m.UnderlineThickness, std::max(1, m.Descent));
  m.UnderlineOffset = std::clamp(m.UnderlineOffset, 0, std::max(0, m.Descent - m.UnderlineThickness));
  m.StrikeoutThickness = std::min(m.StrikeoutThickness, std::max(1, m.Height));
  m.StrikeoutOffset = std::clamp(m.StrikeoutOffset, -m.Ascent, std::max(-m.Ascent, m.Descent - m.StrikeoutThickness));
  return m;
}

}  // namespace vcl::text

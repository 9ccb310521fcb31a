#include "Glyphs.h"

#include <cmath>

namespace gallery {

using namespace vcl;

namespace {

// Whether (x, y) of a size x size cell belongs to the shape.
bool Inside(GlyphShape shape, int x, int y, int size) {
  double cx = (size - 1) / 2.0, cy = (size - 1) / 2.0;
  double dx = x - cx, dy = y - cy;
  switch (shape) {
    case GlyphShape::Arrow: {
      int head = size / 2;
      if (x >= head) return std::abs(dy) <= (size - 1 - x) * 0.9;
      return std::abs(dy) <= size / 6.0 && x >= 2;
    }
    case GlyphShape::Star: {
      double r = std::hypot(dx, dy), a = std::atan2(dy, dx);
      double edge = (size / 2.0 - 0.5) * (0.55 + 0.45 * std::cos(5 * a));
      return r <= edge;
    }
    case GlyphShape::Disc: return std::hypot(dx, dy) <= size / 2.0 - 0.5;
    case GlyphShape::Plus: return std::abs(dx) <= size / 8.0 + 0.5 || std::abs(dy) <= size / 8.0 + 0.5;
  }
  return false;
}

}  // namespace

std::unique_ptr<TBitmap> MakeGlyphStrip(GlyphShape shape, int cells, int size) {
  // Cell colours: up, disabled, down, exclusive, rollover.
  const TColor fill[] = {clNavy, clGray, clMaroon, clGreen, clBlue};
  const TColor edge[] = {clBlack, clSilver, clBlack, clBlack, clYellow};
  auto strip = std::make_unique<TBitmap>();
  strip->SetPixelFormat(TPixelFormat::pf24bit);
  strip->SetSize(size * cells, size);
  TCanvas* c = strip->Canvas();
  c->Brush()->SetColor(clOlive);
  c->FillRect(Rect(0, 0, size * cells, size));
  for (int k = 0; k < cells; ++k)
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        if (!Inside(shape, x, y, size)) continue;
        bool border = !Inside(shape, x - 1, y, size) || !Inside(shape, x + 1, y, size) ||
                      !Inside(shape, x, y - 1, size) || !Inside(shape, x, y + 1, size);
        c->SetPixel(k * size + x, y, border ? edge[k % 5] : fill[k % 5]);
      }
  return strip;
}

std::unique_ptr<TBitmap> MakeKnob(int size) {
  auto knob = std::make_unique<TBitmap>();
  knob->SetPixelFormat(TPixelFormat::pf24bit);
  knob->SetSize(size, size);
  TCanvas* c = knob->Canvas();
  double centre = (size - 1) / 2.0, radius = size / 2.0 - 1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double dx = x - centre, dy = y - centre, r = std::hypot(dx, dy);
      TColor colour = clLime;
      if (r <= radius) colour = r > radius - 2 ? clGray : (dx + dy < 0 ? clSilver : TColor(0xB0B0B0));
      // The pointer: straight down from the centre, as angle 0 of a dial.
      if (std::abs(dx) <= 1.5 && dy > 2 && dy < radius - 3) colour = clNavy;
      c->SetPixel(x, y, colour);
    }
  knob->SetTransparentColor(clLime);
  return knob;
}

}  // namespace gallery

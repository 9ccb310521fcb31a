// Pixel storage shared by bitmaps, window framebuffers and the screen overlay.
// A surface keeps its real format (1, 4, 8, 16, 24 or 32 bits a pixel), rows top-down,
// each row padded to a multiple of four bytes as device-independent bitmaps are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "raster/Region.h"

namespace vcl::raster {

// One pixel as the raster code handles it: 0xAARRGGBB, which is BGRA in memory.
using Pixel = uint32_t;

// $00BBGGRR (the colour value the class library passes around) to a pixel and back.
// This is the only place where red and blue swap.
constexpr Pixel RgbToPixel(uint32_t rgb) {
  return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}
constexpr uint32_t PixelToRgb(Pixel p) {
  return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

struct Surface {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 32;           // 1, 4, 8, 16 (5-5-5), 24 or 32
  int Stride = 0;                  // bytes per row, a multiple of 4
  std::vector<uint8_t> Data;       // Height * Stride bytes, row 0 first
  std::vector<Pixel> Palette;      // colour table for 1, 4 and 8 bits a pixel (RGBQUAD order)
  // A 1-bit surface is a palette picture unless it is a monochrome device bitmap: then its
  // bits take the text and background colours of a colour destination, and its palette is
  // black and white.
  bool Monochrome = false;

  static int StrideFor(int width, int bitsPerPixel) {
    return ((width * bitsPerPixel + 31) / 32) * 4;
  }
  bool Empty() const { return Width <= 0 || Height <= 0; }
  bool IsMonochrome() const { return BitsPerPixel == 1 && Monochrome; }
  uint8_t* Row(int y) { return Data.data() + static_cast<size_t>(y) * Stride; }
  const uint8_t* Row(int y) const { return Data.data() + static_cast<size_t>(y) * Stride; }
  uint32_t* Row32(int y) { return reinterpret_cast<uint32_t*>(Row(y)); }
  const uint32_t* Row32(int y) const { return reinterpret_cast<const uint32_t*>(Row(y)); }
};

// Gives the surface a new size and format, all pixels zero (black, or palette entry 0).
// A palette of the right size is kept; otherwise indexed formats get a grey ramp
// (1 bit: black and white). Only a 1-bit surface stays monochrome.
void Allocate(Surface& s, int width, int height, int bitsPerPixel);
// Reads a pixel of any format as an opaque pixel; a point outside gives 0xFFFFFFFF.
Pixel GetPixel(const Surface& s, int x, int y);
// GetPixel of a point known to lie inside the surface; 32- and 24-bit pixels are read inline.
Pixel PaletteOr16BitPixel(const Surface& s, int x, int y);
inline Pixel PixelInside(const Surface& s, int x, int y) {
  const uint8_t* row = s.Row(y);
  if (s.BitsPerPixel == 32) return reinterpret_cast<const uint32_t*>(row)[x] | 0xFF000000u;
  if (s.BitsPerPixel != 24) return PaletteOr16BitPixel(s, x, y);
  const uint8_t* p = row + x * 3;
  return 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}
// Writes a pixel of any format; indexed formats take the nearest palette entry.
// A point outside is ignored.
void SetPixel(Surface& s, int x, int y, Pixel p);
// The palette entry of an indexed surface nearest to the pixel's colour.
int NearestPaletteIndex(const Surface& s, Pixel p);
// Makes `copy` equal to `source` where source differs only inside `changed`: copies those parts
// when both are 32-bit surfaces of one size, and the whole surface otherwise.
void CopyChanged(Surface& copy, const Surface& source, std::span<const Rect> changed);

}  // namespace vcl::raster

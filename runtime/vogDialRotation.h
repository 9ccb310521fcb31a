// The rotation that renders a dial: a 24-bit picture turned by whole degrees about the point
// between its middle pixels, nearest neighbour, with the pixels that fall outside the source
// filled. Right angles copy rows or tiles; other angles run a scalar or a vector kernel, all
// giving exactly the pixels of the per-pixel formula.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vog {

/// Source and target of one rotation: rows of 3-byte pixels (blue, green, red) addressed from
/// row 0 by the same stride, which may be negative. The two must not overlap.
struct TDialPixels {
  const uint8_t* Source = nullptr;
  uint8_t* Target = nullptr;
  std::ptrdiff_t Stride = 0;
  int Width = 0;
  int Height = 0;
  uint8_t Fill[3] = {};  // blue, green, red of the pixels whose source lies outside
};

/// The most of the processor a rotation may use: plain code, AVX2, or AVX-512 VBMI byte permutes.
/// Angles that are not right angles run the AVX2 kernel from dkVector up, else the scalar one.
/// Right angles reverse rows and transpose tiles with the tier asked for, except that half turns
/// take AVX2 from dkVector up, byte permutes being no quicker there. A tier the processor lacks
/// gives the best one below it; dkAutomatic is the best the processor has. A benchmark or a test
/// may ask for any tier.
enum class TDialKernel : uint8_t { dkAutomatic, dkScalar, dkVector, dkPermutes };

bool DialKernelAvailable(TDialKernel kernel);

/// Target pixel (x, y) takes the source pixel (sx, sy) with, for u = 2(x - cx) + 1 and
/// v = 2(y - cy) + 1 (cx, cy the half width and height), s and c the sine and cosine of
/// -angle degrees as doubles and N the nearest integer (halves to even):
///   sx = (N(u c - v s) - 1) div 2 + cx,  sy = (N(u s + v c) - 1) div 2 + cy;
/// a source outside the picture gives Fill.
void RotateDialPixels(const TDialPixels& pixels, int32_t angle, TDialKernel kernel = TDialKernel::dkAutomatic);

}  // namespace vog

// Rectangles as the text engine takes them: left and top inclusive, right and bottom
// exclusive, in surface coordinates. The caller loops over the rectangles of a complex clip.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vcl::text {

// Positions are computed in 64 bits and clamped, so that text placed near the int limits
// cannot overflow.
inline int ClampToInt(int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return ClampToInt(int64_t(Right) - Left); }
  int Height() const { return ClampToInt(int64_t(Bottom) - Top); }
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  Rect Intersect(const Rect& other) const {
    return {std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
            std::min(Bottom, other.Bottom)};
  }
  bool operator==(const Rect&) const = default;
};

inline Rect SpanRect(int64_t left, int64_t top, int64_t width, int64_t height) {
  return {ClampToInt(left), ClampToInt(top), ClampToInt(left + width), ClampToInt(top + height)};
}

}  // namespace vcl::text

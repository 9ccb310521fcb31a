// Limits and checks shared by the picture codecs: how large a decoded picture may get,
// and whether a surface is whole enough to be written out.
#pragma once

#include <cstdint>
#include <functional>

#include "raster/Surface.h"
#include "vcl/SysUtils.h"

namespace vcl::raster {

// A side stays far enough below 2^26 that width * 32 bits never overflows an int,
// and the pixel count keeps a decoded picture at 1 GiB or less.
constexpr int64_t kMaxPictureSide = int64_t(1) << 24;
constexpr int64_t kMaxPicturePixels = int64_t(1) << 28;

// Told a decoded picture's size once the file has given it and before the pixels are
// allocated; raises to refuse the picture (a budget of pixels that it would pass).
using SizeApproval = std::function<void(int width, int height)>;

inline bool PictureSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// Raises EInvalidGraphicOperation unless the surface has pixels, a known format and
// as many bytes as its size and stride promise.
inline void RequireEncodable(const Surface& s, const char* codec) {
  if (s.Empty()) throw EInvalidGraphicOperation(Format("cannot write an empty picture as %s", codec));
  switch (s.BitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default:
      throw EInvalidGraphicOperation(
          Format("cannot write a %d-bit picture as %s", s.BitsPerPixel, codec));
  }
  if (s.Stride < Surface::StrideFor(s.Width, s.BitsPerPixel) ||
      s.Data.size() < size_t(s.Stride) * size_t(s.Height))
    throw EInvalidGraphicOperation(Format("picture data is smaller than its %dx%d size", s.Width, s.Height));
}

}  // namespace vcl::raster

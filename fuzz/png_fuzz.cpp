// PNG pictures: whatever decodes is encoded with its alpha, and decodes again to the same pixels.
#include <string>

#include "FuzzSupport.h"
#include "raster/ImageLimits.h"
#include "raster/PngCodec.h"
#include "vcl/Graphics.h"

using namespace vcl;

namespace {

// A picture whose header promises more pixels than this, yet no more than the decoder allows,
// is skipped: inflating it would take the time of a timeout for nothing new. Pictures beyond the
// decoder's limits still go in, for its refusal.
constexpr int64_t kMaxDecodedPixels = int64_t(1) << 22;

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The signature, the IHDR chunk's length and type, then width and height.
bool TooLargeToDecode(const uint8_t* data, size_t size) {
  if (size < 24) return false;
  const int64_t width = BigEndian32(data + 16), height = BigEndian32(data + 20);
  return raster::PictureSizeAllowed(width, height) && width * height > kMaxDecodedPixels;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vogfuzz::StartTarget();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (TooLargeToDecode(data, size)) return 0;
  raster::Surface picture;
  try {
    picture = raster::DecodePng(data, size);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  vogfuzz::Require(picture.BitsPerPixel == 32 && !picture.Empty(), "a decoded picture is not a 32-bit picture");
  const std::vector<uint8_t> encoded = raster::EncodePng(picture, raster::PngChannels::Rgba);
  raster::Surface again;
  try {
    again = raster::DecodePng(encoded.data(), encoded.size());
  } catch (const Exception& e) {
    vogfuzz::Fail(std::string("an encoded picture does not decode: ") + e.what());
  }
  vogfuzz::Require(again.Width == picture.Width && again.Height == picture.Height, "the picture's size changed");
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x)
      if (picture.Row32(y)[x] != again.Row32(y)[x])
        vogfuzz::Fail("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs after encoding");
  return 0;
}

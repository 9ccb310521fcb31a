// BMP files through the bitmap: whatever loads is saved, and the saved file loads to a bitmap of
// the same size, format and colours.
#include <string>

#include "FuzzSupport.h"
#include "raster/Surface.h"
#include "vcl/Classes.h"
#include "vcl/Graphics.h"

using namespace vcl;

namespace {

// Saving and loading a bitmap this large is left out: the decoder's own limits are what counts.
constexpr int64_t kMaxRoundTripPixels = int64_t(1) << 20;

void RequireSamePixels(const raster::Surface& a, const raster::Surface& b) {
  vogfuzz::Require(a.Width == b.Width && a.Height == b.Height, "the saved bitmap has another size");
  vogfuzz::Require(a.BitsPerPixel == b.BitsPerPixel,
                   "a " + std::to_string(a.BitsPerPixel) + "-bit bitmap saves as " + std::to_string(b.BitsPerPixel) + " bits");
  for (int y = 0; y < a.Height; ++y)
    for (int x = 0; x < a.Width; ++x)
      if (raster::GetPixel(a, x, y) != raster::GetPixel(b, x, y))
        vogfuzz::Fail("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs after saving");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vogfuzz::StartTarget();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBitmap bitmap;
  try {
    TMemoryStream in(std::vector<uint8_t>(data, data + size));
    bitmap.LoadFromStream(in);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  const raster::Surface& first = bitmap.Surface();
  if (first.Empty() || int64_t(first.Width) * first.Height > kMaxRoundTripPixels) return 0;
  // An unchanged bitmap saves the bytes it was read from; a modified one goes through the encoder.
  bitmap.Modified();
  TMemoryStream saved;
  bitmap.SaveToStream(saved);
  saved.Seek(0, TSeekOrigin::soBeginning);
  TBitmap again;
  try {
    again.LoadFromStream(saved);
  } catch (const Exception& e) {
    vogfuzz::Fail(std::string("a saved bitmap does not load: ") + e.what());
  }
  RequireSamePixels(first, again.Surface());
  return 0;
}

// Windows bitmap files (BMP) and packed device-independent bitmaps in and out of a Surface.
// Decoding keeps the file's pixel format and colour table; a broken or truncated file raises
// EInvalidGraphic and never reads past the given bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/ImageLimits.h"
#include "raster/Surface.h"

namespace vcl::raster {

// A whole .bmp file: the 14-byte file header, an info header (core, info, V4 or V5),
// colour table and pixels. 1, 4, 8, 24 and 32 bits stay as they are, 16 bits stay 5-5-5
// when the file is 5-5-5 and become 32 bits otherwise, RLE4 and RLE8 decode to 4 and 8 bits.
// `approve` hears the size before the pixels are allocated.
Surface DecodeBmp(const uint8_t* data, size_t size);
Surface DecodeBmp(const uint8_t* data, size_t size, const SizeApproval& approve);
// The same bitmap without the file header, as resources and the clipboard store it:
// the pixels follow the colour table directly.
Surface DecodeDib(const uint8_t* data, size_t size);
Surface DecodeDib(const uint8_t* data, size_t size, const SizeApproval& approve);

// A bottom-up .bmp file with a BITMAPINFOHEADER in the surface's own format and colour
// table. An empty or inconsistent surface raises EInvalidGraphicOperation.
std::vector<uint8_t> EncodeBmp(const Surface& s);

}  // namespace vcl::raster

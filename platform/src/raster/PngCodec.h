// PNG pictures through libpng: screenshots, golden pictures and pictures users load.
// Decoding always gives a 32-bit surface whose top byte is the alpha (0xFF where the picture
// has none); libpng's complaints about a broken file become EInvalidGraphic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "raster/ImageLimits.h"
#include "raster/Surface.h"

namespace vcl::raster {

// Whether a written PNG keeps the alpha byte of a 32-bit surface. Other formats are opaque.
enum class PngChannels { Rgb, Rgba };

// Any PNG (grey, palette, RGB, with or without alpha or transparency, 1 to 16 bits a channel,
// interlaced or not) as a 32-bit surface. `approve` hears the size before the pixels are
// allocated, and only once the compressed data present could hold that many.
Surface DecodePng(const uint8_t* data, size_t size);
Surface DecodePng(const uint8_t* data, size_t size, const SizeApproval& approve);
// An 8-bit-a-channel PNG of a surface of any format. An empty or inconsistent surface
// raises EInvalidGraphicOperation.
std::vector<uint8_t> EncodePng(const Surface& s, PngChannels channels = PngChannels::Rgb);

// The same through a file; a file that cannot be opened raises EFOpenError, one that
// cannot be written EFCreateError.
Surface LoadPngFile(const std::string& path);
void SavePngFile(const Surface& s, const std::string& path, PngChannels channels = PngChannels::Rgb);

}  // namespace vcl::raster

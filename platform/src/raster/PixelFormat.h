// Conversions between pixel formats and size changes of whole surfaces, as bitmaps need them when their
// format, monochrome flag or size changes. Surfaces with a bad format raise EInvalidGraphic.
#pragma once

#include <span>

#include "raster/Surface.h"

namespace vcl::raster {

// A monochrome surface (palette black, white): 1 where the pixel equals the background colour, else 0.
// A monochrome source keeps its bits; another 1-bit one goes by its palette colours.
Surface ToMonochrome(const Surface& src, Pixel background);
// A surface of the given format (not monochrome) from a 1-bit one: 0 bits become the foreground, 1 bits the
// background.
// Raises EInvalidGraphic when the source is not 1-bit.
Surface MonochromeToColor(const Surface& mono, Pixel foreground, Pixel background, int bitsPerPixel = 32);
// The same picture in another format (never monochrome), colour by colour; indexed targets take the nearest
// entry of the palette given (at most 2^bits entries, padded with black) or, without one, the default palette
// of Allocate.
Surface ConvertFormat(const Surface& src, int bitsPerPixel, std::span<const Pixel> palette = {});
// New size, same format, palette and monochrome flag: the pixels that still fit stay where they are, new ones
// take the colour. Negative sizes count as 0.
void Resize(Surface& s, int width, int height, Pixel fill);

}  // namespace vcl::raster

// Fills and block transfers on surfaces of every format, clipped to an optional region in surface
// coordinates. Raster operations combine the destination's own pixel values bitwise (on a 32-bit surface the
// whole word, alpha byte included), so inverting twice restores a surface exactly.
// Format rules: a monochrome source (Surface::Monochrome) onto any other destination gives the text colour for
// 0 bits and the background colour for 1 bits; any other source onto a monochrome destination gives 1 where it
// equals the background colour; between other surfaces, a 1-bit one included, colours go by the palette.
#pragma once

#include <cstdint>

#include "raster/Region.h"
#include "raster/Surface.h"

namespace vcl::raster {

// A solid colour, or a pattern surface of any size tiled from the origin: destination pixel (x, y) takes
// pattern pixel ((x - OriginX) mod width, (y - OriginY) mod height). A monochrome pattern takes the text
// colour for 0 bits and the background colour for 1 bits (onto a monochrome destination its bits are used as
// they are); other patterns give their colours, and colours onto an indexed destination take the nearest
// palette entry. An empty pattern counts as none.
struct Brush {
  Pixel Color = 0xFFFFFFFFu;
  const Surface* Pattern = nullptr;
  int OriginX = 0;
  int OriginY = 0;
};

// The device state a transfer reads.
struct RasterContext {
  Pixel TextColor = 0xFF000000u;
  Pixel BackColor = 0xFFFFFFFFu;
  raster::Brush Brush;
};

// Raster operation codes; bits 16 to 23 are the operation index over pattern, source and destination.
namespace rop {
constexpr uint32_t Blackness = 0x00000042;
constexpr uint32_t SrcErase = 0x00440328;
constexpr uint32_t NotSrcCopy = 0x00330008;
constexpr uint32_t DstInvert = 0x00550009;
constexpr uint32_t PatInvert = 0x005A0049;
constexpr uint32_t SrcInvert = 0x00660046;
constexpr uint32_t SrcAnd = 0x008800C6;
constexpr uint32_t MergePaint = 0x00BB0226;
constexpr uint32_t SrcCopy = 0x00CC0020;
constexpr uint32_t DSPDxax = 0x00E20746;  // where the source is white the brush, elsewhere the destination
constexpr uint32_t SrcPaint = 0x00EE0086;
constexpr uint32_t PatCopy = 0x00F00021;
constexpr uint32_t Whiteness = 0x00FF0062;
}  // namespace rop

// A 32-bit 2 x 2 pattern of two pixel values, `even` where x + y is even: the classic dither of two
// colours, or under PatInvert with 0x00FFFFFF and 0 the half-tone inversion that drawing twice undoes.
Surface CheckerPattern(Pixel even, Pixel odd);
// Every pixel of the rectangle becomes the colour.
void FillRect(Surface& dst, const Rect& rect, Pixel colour, const Region* clip = nullptr);
// A raster operation without a source (PATCOPY fills with the brush).
void PatBlt(Surface& dst, const Rect& rect, uint32_t rop, const RasterContext& context, const Region* clip = nullptr);
// Transfers w x h pixels from (sx, sy) of the source to (x, y). The parts outside either surface are left
// alone. The source may be the destination, overlapping or not. A raster operation that reads the source
// raises EInvalidGraphicOperation when there is none; a surface with a bad format raises EInvalidGraphic.
void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface* src, int sx, int sy, uint32_t rop,
            const RasterContext& context, const Region* clip = nullptr);
// Nearest-neighbour scaling of the source rectangle (sx, sy, sw, sh) onto (x, y, w, h); a width or height
// whose sign differs between the two mirrors that axis. Destination pixels whose source lies outside the
// source surface are left alone.
void StretchBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, int sw, int sh,
                uint32_t rop, const RasterContext& context, const Region* clip = nullptr);

// Copies source pixels whose colour differs from the key; pixels of the key colour leave the destination.
// A monochrome source reads as black and white.
void CopyColorKeyed(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Pixel key,
                    const Region* clip = nullptr);
// dst := (src * alpha + dst * (255 - alpha)) / 255 per channel, rounded.
void BlendConstantAlpha(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                        uint8_t alpha, const Region* clip = nullptr);
// Copies the source where the mask is black (0) and keeps the destination where it is white (1), as image
// list masks work; (mx, my) is the mask pixel for (sx, sy). A mask that is not monochrome counts white as 1.
// A monochrome source reads as black and white. Pixels outside the mask are left alone.
void CopyThroughMask(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                     const Surface& mask, int mx, int my, const Region* clip = nullptr);

}  // namespace vcl::raster

#include "vcl/ImgList.h"

#include "graphics/DeviceContext.h"
#include "raster/PixelFormat.h"

namespace vcl {

using raster::RgbToPixel;

struct TCustomImageList::Entry {
  raster::Surface Pixels;            // 32 bits, cell size
  std::vector<uint8_t> Mask;         // 1 = transparent; empty when the image has no mask
};

VCL_CLASS_INFO(TCustomImageList) {}
VCL_CLASS_INFO(TImageList) {}

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}
TCustomImageList::TCustomImageList(int width, int height)
    : TComponent(nullptr), FWidth(std::max(1, width)), FHeight(std::max(1, height)) {}
TCustomImageList::~TCustomImageList() = default;

TCustomImageList::Entry TCustomImageList::MakeEntry(const TBitmap* image, int cell, const TBitmap* mask, bool useKey,
                                                    TColor key) const {
  Entry e;
  raster::Allocate(e.Pixels, FWidth, FHeight, 32);
  if (!image || image->Empty()) return e;
  const raster::Surface& source = image->Pixels();
  int sx = cell * FWidth;
  bool masked = useKey || (mask && !mask->Empty());
  if (masked) e.Mask.assign(size_t(FWidth) * FHeight, 0);
  // The mask as the list's monochrome mask holds it: a monochrome mask keeps its bits, any
  // other is white (1, transparent) where its colour is white.
  raster::Surface maskBits;
  if (masked && !useKey) maskBits = raster::ToMonochrome(mask->Surface(), 0xFFFFFFFFu);
  raster::Pixel keyPixel = RgbToPixel(uint32_t(key) & 0xFFFFFF);
  for (int y = 0; y < FHeight; ++y)
    for (int x = 0; x < FWidth; ++x) {
      raster::Pixel p = raster::GetPixel(source, sx + x, y);
      if (p == 0xFFFFFFFFu && (sx + x >= source.Width || y >= source.Height)) p = 0xFF000000u;
      raster::SetPixel(e.Pixels, x, y, p);
      if (!masked) continue;
      bool transparent = useKey ? p == keyPixel : raster::GetPixel(maskBits, sx + x, y) == 0xFFFFFFFFu;
      e.Mask[size_t(y) * FWidth + x] = transparent;
    }
  return e;
}

int TCustomImageList::AddCells(const TBitmap* image, const TBitmap* mask, bool useKey, TColor key) {
  int first = Count();
  int cells = image && !image->Empty() ? std::max(1, image->Width() / FWidth) : 1;
  for (int c = 0; c < cells; ++c) FImages.push_back(std::make_unique<Entry>(MakeEntry(image, c, mask, useKey, key)));
  return first;
}

static TColor KeyOf(const TBitmap* image, TColor maskColor) {
  if (maskColor == clDefault) return image ? image->TransparentColor() & 0xFFFFFF : clBlack;
  return ColorToRGB(maskColor) & 0xFFFFFF;
}

int TCustomImageList::Add(const TBitmap* image, const TBitmap* mask) { return AddCells(image, mask, false, 0); }

int TCustomImageList::AddMasked(const TBitmap* image, TColor maskColor) {
  return AddCells(image, nullptr, true, KeyOf(image, maskColor));
}

const TCustomImageList::Entry& TCustomImageList::At(int index) const {
  if (index < 0 || index >= Count()) throw EInvalidOperation(Format("Invalid image list index (%d)", index));
  return *FImages[size_t(index)];
}

void TCustomImageList::Replace(int index, const TBitmap* image, const TBitmap* mask) {
  At(index);
  *FImages[size_t(index)] = MakeEntry(image, 0, mask, false, 0);
}

void TCustomImageList::ReplaceMasked(int index, const TBitmap* image, TColor maskColor) {
  At(index);
  *FImages[size_t(index)] = MakeEntry(image, 0, nullptr, true, KeyOf(image, maskColor));
}

void TCustomImageList::Delete(int index) {
  At(index);
  FImages.erase(FImages.begin() + index);
}

void TCustomImageList::Clear() { FImages.clear(); }

const raster::Surface& TCustomImageList::Image(int index) const { return At(index).Pixels; }

bool TCustomImageList::IsMasked(int index, int x, int y) const {
  const Entry& e = At(index);
  if (e.Mask.empty() || x < 0 || y < 0 || x >= FWidth || y >= FHeight) return false;
  return e.Mask[size_t(y) * FWidth + x] != 0;
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool) {
  ImageList_DrawEx(this, index, canvas->Handle(), x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT,
                   ILD_NORMAL);
}

static bool IsNone(TColor c) { return c == CLR_NONE || c == clNone; }

static raster::Pixel Mix(raster::Pixel a, raster::Pixel b, int weightOfB) {
  auto channel = [&](int shift) {
    int ca = int((a >> shift) & 255), cb = int((b >> shift) & 255);
    return uint32_t((ca * (100 - weightOfB) + cb * weightOfB + 50) / 100) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

bool ImageList_DrawEx(HIMAGELIST list, int i, HDC dc, int x, int y, int dx, int dy, TColor bk, TColor fg,
                      uint32_t style) {
  if (!list || !dc || i < 0 || i >= list->Count()) return false;
  const TCustomImageList::Entry& e = list->At(i);
  int w = dx > 0 ? std::min(dx, list->Width()) : list->Width();
  int h = dy > 0 ? std::min(dy, list->Height()) : list->Height();
  if (bk == CLR_DEFAULT) bk = list->BkColor();
  bool leaveMasked = (style & ILD_TRANSPARENT) || IsNone(bk);
  raster::Pixel background = leaveMasked ? 0 : RgbToPixel(uint32_t(ColorToRGB(bk)) & 0xFFFFFF);
  int blend = (style & ILD_BLEND50) ? 50 : (style & ILD_BLEND25) ? 25 : 0;
  raster::Pixel blendColor = RgbToPixel(uint32_t(ColorToRGB(fg == CLR_DEFAULT || IsNone(fg) ? clHighlight : fg)) & 0xFFFFFF);
  // The glyph's colour at one of its pixels; false where the target keeps what it has.
  auto shade = [&](int px, int py, raster::Pixel& out) {
    bool masked = !e.Mask.empty() && e.Mask[size_t(py) * list->Width() + px];
    if (style & ILD_MASK) {
      out = masked ? 0xFFFFFFFFu : 0xFF000000u;
      return true;
    }
    if (masked) {
      out = background;
      return !leaveMasked;
    }
    out = e.Pixels.Row32(py)[px] | 0xFF000000u;
    if (blend) out = Mix(out, blendColor, blend);
    return true;
  };
  // Each part of the clip over the glyph, row by row; a 32-bit target is written in place.
  const int left = x + dc->Origin.X, top = y + dc->Origin.Y;
  const raster::Rect glyph{left, top, left + w, top + h};
  raster::Surface& target = *dc->Target;
  for (const raster::Rect& part : dc->EffectiveClip()->Rects()) {
    const raster::Rect area = raster::Intersect(part, glyph);
    if (area.IsEmpty()) continue;
    for (int ty = area.Top; ty < area.Bottom; ++ty) {
      uint32_t* row = target.BitsPerPixel == 32 ? target.Row32(ty) : nullptr;
      for (int tx = area.Left; tx < area.Right; ++tx) {
        raster::Pixel p;
        if (!shade(tx - left, ty - top, p)) continue;
        if (row) row[tx] = p | 0xFF000000u;
        else raster::SetPixel(target, tx, ty, p);
      }
    }
  }
  dc->Drawn();
  return true;
}

}  // namespace vcl

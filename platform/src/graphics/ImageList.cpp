#include "vcl/ImgList.h"

#include "graphics/DeviceContext.h"
#include "raster/PixelFormat.h"

namespace vcl {

using raster::RgbToPixel;

struct TCustomImageList::Entry {
  raster::Surface Pixels;            // 32 bits, cell size
  // Per pixel all ones where the image shows and zero where its mask makes it transparent, so that
  // drawing selects between glyph and target without a branch; all ones when the image has no mask.
  std::vector<uint32_t> Shown;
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
  e.Shown.assign(size_t(FWidth) * FHeight, ~0u);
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
      if (transparent) e.Shown[size_t(y) * FWidth + x] = 0;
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
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return false;
  return e.Shown[size_t(y) * FWidth + x] == 0;
}

// A disabled image is embossed, as the framework draws it: what is shown of it and not white
// becomes a shape, drawn in the highlight colour a pixel down and to the right and in the
// shadow colour over that.
void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) {
  if (enabled) {
    ImageList_DrawEx(this, index, canvas->Handle(), x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL);
    return;
  }
  const raster::Surface& pixels = Image(index);
  for (auto [color, offset] : {std::pair{clBtnHighlight, 1}, std::pair{clBtnShadow, 0}})
    for (int py = 0; py < FHeight; ++py)
      for (int px = 0; px < FWidth; ++px)
        if (!IsMasked(index, px, py) && (raster::PixelToRgb(raster::GetPixel(pixels, px, py)) & 0xFFFFFF) != 0xFFFFFF)
          canvas->SetPixel(x + px + offset, y + py + offset, color);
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
  // Where the glyph shows: black for a mask, else its colour, blended when asked. Where it is
  // transparent: white for a mask, what the target has when left masked, else the background.
  const bool maskStyle = style & ILD_MASK;
  auto colour = [&](uint32_t p) {
    if (maskStyle) return 0xFF000000u;
    p |= 0xFF000000u;
    return blend ? Mix(p, blendColor, blend) : p;
  };
  const bool keepUnder = !maskStyle && leaveMasked;
  const raster::Pixel under = maskStyle ? 0xFFFFFFFFu : background;
  // Each part of the clip over the glyph, row by row; a 32-bit target is written in place.
  const int left = x + dc->Origin.X, top = y + dc->Origin.Y;
  const raster::Rect glyph{left, top, left + w, top + h};
  raster::Surface& target = *dc->Target;
  for (const raster::Rect& part : dc->EffectiveClip()->Rects()) {
    const raster::Rect area = raster::Intersect(part, glyph);
    if (area.IsEmpty()) continue;
    const int n = area.Width();
    for (int ty = area.Top; ty < area.Bottom; ++ty) {
      const uint32_t* src = e.Pixels.Row32(ty - top) + (area.Left - left);
      const uint32_t* shown = e.Shown.data() + size_t(ty - top) * list->Width() + (area.Left - left);
      if (target.BitsPerPixel == 32) {
        uint32_t* row = target.Row32(ty) + area.Left;
        if (keepUnder && !blend)
          for (int k = 0; k < n; ++k) row[k] = ((src[k] | 0xFF000000u) & shown[k]) | (row[k] & ~shown[k]);
        else
          for (int k = 0; k < n; ++k)
            row[k] = (colour(src[k]) & shown[k]) | ((keepUnder ? row[k] : under | 0xFF000000u) & ~shown[k]);
        continue;
      }
      for (int k = 0; k < n; ++k) {
        if (shown[k]) raster::SetPixel(target, area.Left + k, ty, colour(src[k]));
        else if (!keepUnder) raster::SetPixel(target, area.Left + k, ty, under);
      }
    }
  }
  dc->Drawn();
  return true;
}

}  // namespace vcl

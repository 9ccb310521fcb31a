#include "vcl/ImgList.h"

#include "graphics/DeviceContext.h"
#include "raster/BmpCodec.h"
#include "raster/PixelFormat.h"
#include "vcl/PictureBudget.h"

namespace vcl {

using raster::RgbToPixel;

struct TCustomImageList::Entry {
  raster::Surface Pixels;            // 32 bits, cell size
  // Per pixel all ones where the image shows and zero where its mask makes it transparent, so that
  // drawing selects between glyph and target without a branch; all ones when the image has no mask.
  std::vector<uint32_t> Shown;
};

VCL_CLASS_INFO(TCustomImageList) {
  using T = TCustomImageList;
  b.Property("BlendColor", &T::BlendColor, &T::SetBlendColor).Type(ColorType()).Default(clNone).Unpublished();
  b.Property("BkColor", &T::BkColor, &T::SetBkColor).Type(ColorType()).Default(clNone).Unpublished();
  b.Property("AllocBy", &T::AllocBy, &T::SetAllocBy).Default(4).Unpublished();
  b.Property("DrawingStyle", &T::DrawingStyle, &T::SetDrawingStyle).Default(TDrawingStyle::dsNormal).Unpublished();
  b.Property("Height", &T::Height, &T::SetHeight).Default(16).Unpublished();
  b.Property("ImageType", &T::ImageType, &T::SetImageType).Default(TImageType::itImage).Unpublished();
  b.Property("Masked", &T::Masked, &T::SetMasked).Default(true).Unpublished();
  b.Property("OnChange", &T::OnChange).Unpublished();
  b.Property("ShareImages", &T::ShareImages, &T::SetShareImages).Default(false).Unpublished();
  b.Property("Width", &T::Width, &T::SetWidth).Default(16).Unpublished();
}

VCL_CLASS_INFO(TImageList) {
  for (const char* name : {"BlendColor", "BkColor", "AllocBy", "DrawingStyle", "Height", "ImageType", "Masked",
                           "OnChange", "ShareImages", "Width"})
    b.Publish(name);
}

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}
TCustomImageList::TCustomImageList(int width, int height)
    : TComponent(nullptr), FWidth(std::max(1, width)), FHeight(std::max(1, height)) {}
TCustomImageList::~TCustomImageList() = default;

void TCustomImageList::SetWidth(int value) { SetCellSize(value, FHeight); }

void TCustomImageList::SetHeight(int value) { SetCellSize(FWidth, value); }

void TCustomImageList::SetCellSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == FWidth && height == FHeight) return;
  FWidth = width;
  FHeight = height;
  FImages.clear();
  Change();
}

void TCustomImageList::SetMasked(bool value) { FMasked = value; }

TCustomImageList::Entry TCustomImageList::MakeEntry(const TBitmap* image, int cell, const TBitmap* mask, bool useKey,
                                                    TColor key) const {
  Entry e;
  raster::Allocate(e.Pixels, FWidth, FHeight, 32);
  e.Shown.assign(size_t(FWidth) * FHeight, ~0u);
  if (!image || image->Empty()) return e;
  const raster::Surface& source = image->Pixels();
  int sx = cell * FWidth;
  bool masked = FMasked && (useKey || (mask && !mask->Empty()));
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
  Change();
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
  Change();
}

void TCustomImageList::ReplaceMasked(int index, const TBitmap* image, TColor maskColor) {
  At(index);
  *FImages[size_t(index)] = MakeEntry(image, 0, nullptr, true, KeyOf(image, maskColor));
  Change();
}

void TCustomImageList::Delete(int index) {
  At(index);
  FImages.erase(FImages.begin() + index);
  Change();
}

void TCustomImageList::Clear() {
  FImages.clear();
  Change();
}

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

// ---------------------------------------------------------------------------------------
// The image list stream of form files

namespace {

constexpr uint16_t kStreamMagic = 0x4C49;  // "IL"
constexpr uint16_t kStreamVersion = 0x0101;
constexpr uint16_t kFlagMask = 0x0001;
constexpr uint16_t kFlagColor24 = 0x0018;
constexpr size_t kStreamHeader = 28;
constexpr int kImagesPerRow = 4;

uint32_t Le(const std::vector<uint8_t>& data, size_t at, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | data[at + size_t(i)];
  return value;
}

void PutLe(std::vector<uint8_t>& data, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) data.push_back(uint8_t(value >> (8 * i)));
}

[[noreturn]] void BadStream(const std::string& why) { throw EReadError("Invalid image list data: " + why); }

// The .bmp file at `at`, its length taken from its own header; `at` moves past it.
raster::Surface ReadStreamBitmap(const std::vector<uint8_t>& data, size_t& at, const char* what) {
  if (data.size() - at < 14 || data[at] != 'B' || data[at + 1] != 'M') BadStream(std::string("no bitmap of the ") + what);
  const uint32_t size = Le(data, at + 2, 4);
  if (size < 14 || size > data.size() - at) BadStream(std::string("the bitmap of the ") + what + " is cut short");
  try {
    raster::Surface bitmap = raster::DecodeBmp(data.data() + at, size, TPictureBudget::Charge);
    at += size;
    return bitmap;
  } catch (const EInvalidGraphic& e) {
    BadStream(std::string("the bitmap of the ") + what + ": " + e.what());
  }
}

}  // namespace

void TCustomImageList::DefineProperties(TFiler& filer) {
  TComponent::DefineProperties(filer);
  filer.DefineBinaryProperty(
      "Bitmap", [this](const std::vector<uint8_t>& data) { ReadData(data); }, [this] { return WriteData(); },
      Count() > 0);
}

void TCustomImageList::ReadData(const std::vector<uint8_t>& data) {
  if (data.size() < kStreamHeader || Le(data, 0, 2) != kStreamMagic) BadStream("no image list header");
  if (Le(data, 2, 2) != kStreamVersion) BadStream("version " + std::to_string(Le(data, 2, 2)) + " is not 257");
  const int count = int(Le(data, 4, 2)), width = int(Le(data, 10, 2)), height = int(Le(data, 12, 2));
  if (width < 1 || height < 1) BadStream("the images have no size");
  const uint32_t background = Le(data, 14, 4);
  const bool masked = Le(data, 18, 2) & kFlagMask;
  size_t at = kStreamHeader;
  const raster::Surface images = ReadStreamBitmap(data, at, "images");
  const raster::Surface masks = masked ? ReadStreamBitmap(data, at, "masks") : raster::Surface();
  const int rows = (count + kImagesPerRow - 1) / kImagesPerRow;
  for (const raster::Surface* bitmap : {&images, masked ? &masks : nullptr})
    if (bitmap && (bitmap->Width < kImagesPerRow * width || bitmap->Height < rows * height))
      BadStream(Format("%d images of %dx%d do not fit a %dx%d bitmap", count, width, height, bitmap->Width,
                       bitmap->Height));
  std::vector<std::unique_ptr<Entry>> entries;
  for (int i = 0; i < count; ++i) {
    auto e = std::make_unique<Entry>();
    raster::Allocate(e->Pixels, width, height, 32);
    e->Shown.assign(size_t(width) * height, ~0u);
    const int left = (i % kImagesPerRow) * width, top = (i / kImagesPerRow) * height;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        raster::SetPixel(e->Pixels, x, y, raster::GetPixel(images, left + x, top + y));
        if (masked && raster::GetPixel(masks, left + x, top + y) == 0xFFFFFFFFu) e->Shown[size_t(y) * width + x] = 0;
      }
    entries.push_back(std::move(e));
  }
  FWidth = width;
  FHeight = height;
  FBkColor = background == uint32_t(CLR_NONE) ? clNone : TColor(background & 0xFFFFFF);
  FMasked = masked;
  FImages = std::move(entries);
  Change();
}

std::vector<uint8_t> TCustomImageList::WriteData() const {
  const int count = Count(), rows = std::max(1, (count + kImagesPerRow - 1) / kImagesPerRow);
  raster::Surface images, masks;
  raster::Allocate(images, kImagesPerRow * FWidth, rows * FHeight, 24);
  raster::Allocate(masks, images.Width, images.Height, 1);
  masks.Palette = {0xFF000000u, 0xFFFFFFFFu};
  for (int i = 0; i < count; ++i) {
    const Entry& e = *FImages[size_t(i)];
    const int left = (i % kImagesPerRow) * FWidth, top = (i / kImagesPerRow) * FHeight;
    for (int y = 0; y < FHeight; ++y)
      for (int x = 0; x < FWidth; ++x) {
        raster::SetPixel(images, left + x, top + y, raster::GetPixel(e.Pixels, x, y));
        if (IsMasked(i, x, y)) raster::SetPixel(masks, left + x, top + y, 0xFFFFFFFFu);
      }
  }
  std::vector<uint8_t> data;
  PutLe(data, kStreamMagic, 2);
  PutLe(data, kStreamVersion, 2);
  PutLe(data, uint32_t(count), 2);
  PutLe(data, uint32_t(count), 2);  // capacity
  PutLe(data, uint32_t(FAllocBy), 2);
  PutLe(data, uint32_t(FWidth), 2);
  PutLe(data, uint32_t(FHeight), 2);
  PutLe(data, IsNone(FBkColor) ? uint32_t(CLR_NONE) : uint32_t(ColorToRGB(FBkColor)) & 0xFFFFFF, 4);
  PutLe(data, kFlagColor24 | (FMasked ? kFlagMask : 0), 2);
  for (int overlay = 0; overlay < 4; ++overlay) PutLe(data, 0xFFFF, 2);
  for (const raster::Surface* bitmap : {&images, FMasked ? &masks : nullptr}) {
    if (!bitmap) continue;
    const std::vector<uint8_t> file = raster::EncodeBmp(*bitmap);
    data.insert(data.end(), file.begin(), file.end());
  }
  return data;
}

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

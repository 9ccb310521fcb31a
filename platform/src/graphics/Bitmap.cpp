// Graphics in memory: bitmaps in their own pixel format, PNG pictures, and pictures that
// hold either, with their stored forms in streams and form files.
#include <cctype>
#include <cstring>
#include <map>
#include <utility>

#include "graphics/DeviceContext.h"
#include "graphics/GraphicDrawing.h"
#include "raster/BmpCodec.h"
#include "raster/PixelFormat.h"
#include "raster/PngCodec.h"
#include "vcl/Graphics.h"

namespace vcl {

using raster::PixelToRgb;
using raster::RgbToPixel;

// ---------------------------------------------------------------------------------------
// TGraphic

VCL_CLASS_INFO(TGraphic) {}

void TGraphic::SetTransparent(bool value) {
  if (FTransparent == value) return;
  FTransparent = value;
  AttributesChanged();
}

void TGraphic::Changed() {
  DropRead();
  OnChange(this);
}

void TGraphic::DropRead() {
  FReadStream.clear();
  FReadData.clear();
}

void TGraphic::KeepReadOf(const TGraphic& source) {
  if (&source.ClassType() != &ClassType()) return;
  FReadStream = source.FReadStream;
  FReadData = source.FReadData;
}

void TGraphic::LoadFromStream(TStream& stream) {
  std::vector<uint8_t> bytes = stream.ReadAll();
  DecodeStream(bytes);
  Changed();
  FReadStream = std::move(bytes);
}

std::vector<uint8_t> TGraphic::StreamBytes() const {
  return FReadStream.empty() ? EncodeStream() : FReadStream;
}

void TGraphic::SaveToStream(TStream& stream) const {
  std::vector<uint8_t> bytes = StreamBytes();
  if (!bytes.empty()) stream.WriteBuffer(bytes.data(), bytes.size());
}

void TGraphic::LoadFromFile(const std::string& fileName) {
  TMemoryStream stream(ReadFileBytes(fileName));
  LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::string& fileName) const {
  TMemoryStream stream;
  SaveToStream(stream);
  stream.SaveToFile(fileName);
}

void TGraphic::DecodeData(const std::vector<uint8_t>& data) { DecodeStream(data); }
std::vector<uint8_t> TGraphic::EncodeData() const { return StreamBytes(); }

std::vector<uint8_t> TGraphic::WriteData() const { return FReadData.empty() ? EncodeData() : FReadData; }

void TGraphic::ReadData(const std::vector<uint8_t>& data) {
  DecodeData(data);
  Changed();
  FReadData = data;
}

// The form data of graphics that store a little-endian size in front of their file.
static std::vector<uint8_t> SizePrefixed(std::vector<uint8_t> file) {
  uint32_t size = uint32_t(file.size());
  file.insert(file.begin(), {uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24)});
  return file;
}

void TGraphic::DefineProperties(TFiler& filer) {
  filer.DefineBinaryProperty(
      "Data", [this](const std::vector<uint8_t>& data) { ReadData(data); }, [this] { return WriteData(); },
      !Empty());
}

// ---------------------------------------------------------------------------------------
// TBitmap

class TBitmapCanvas : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap* bitmap) : FBitmap(bitmap) {
    OnChange = [bitmap](TObject*) { bitmap->Changed(); };
  }

 protected:
  void CreateHandle() override {
    FContext.Target = FBitmap->FSurface.get();
    FContext.OnDrawn = [bitmap = FBitmap] { bitmap->PixelsWritten(); };
    SetHandle(&FContext);
  }

 private:
  TBitmap* FBitmap;
  TDeviceContext FContext;
};

VCL_CLASS_INFO(TBitmap) {}

TBitmap::TBitmap() : FSurface(std::make_unique<raster::Surface>()) { raster::Allocate(*FSurface, 0, 0, 32); }

TBitmap::~TBitmap() = default;

static int BitsFor(TPixelFormat f) {
  switch (f) {
    case TPixelFormat::pf1bit: return 1;
    case TPixelFormat::pf4bit: return 4;
    case TPixelFormat::pf8bit: return 8;
    case TPixelFormat::pf15bit:
    case TPixelFormat::pf16bit: return 16;
    case TPixelFormat::pf24bit: return 24;
    default: return 32;
  }
}

static TPixelFormat FormatFor(int bits) {
  switch (bits) {
    case 1: return TPixelFormat::pf1bit;
    case 4: return TPixelFormat::pf4bit;
    case 8: return TPixelFormat::pf8bit;
    case 16: return TPixelFormat::pf15bit;
    case 24: return TPixelFormat::pf24bit;
    default: return TPixelFormat::pf32bit;
  }
}

void TBitmap::Assign(const TPersistent* source) {
  if (!source) {
    raster::Allocate(*FSurface, 0, 0, 32);
    FPixelFormatSet = false;
    FPixels32Valid = false;
    Changed();
    return;
  }
  if (auto* other = dynamic_cast<const TBitmap*>(source)) {
    if (other == this) return;
    *FSurface = *other->FSurface;
    FPixelFormatSet = other->FPixelFormatSet;
    FHandleType = other->FHandleType;
    FTransparentMode = other->FTransparentMode;
    FTransparentColor = other->FTransparentColor;
    FPixels32Valid = false;
    SetTransparent(other->Transparent());
    Changed();
    KeepReadOf(*other);
    return;
  }
  if (auto* graphic = dynamic_cast<const TGraphic*>(source)) {
    *FSurface = graphic->Empty() ? raster::Surface{} : graphic->Pixels();
    if (graphic->Empty()) raster::Allocate(*FSurface, 0, 0, 32);
    FPixelFormatSet = false;
    FPixels32Valid = false;
    Changed();
    return;
  }
  TGraphic::Assign(source);
}

bool TBitmap::Empty() const { return FSurface->Width == 0 || FSurface->Height == 0; }
int32_t TBitmap::Width() const { return FSurface->Width; }
int32_t TBitmap::Height() const { return FSurface->Height; }
void TBitmap::SetWidth(int32_t value) { Resize(value, Height()); }
void TBitmap::SetHeight(int32_t value) { Resize(Width(), value); }
void TBitmap::SetSize(int32_t width, int32_t height) { Resize(width, height); }

void TBitmap::Resize(int32_t width, int32_t height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == Width() && height == Height()) return;
  raster::Pixel fill = RgbToPixel(uint32_t(ColorToRGB(FCanvas ? FCanvas->Brush()->Color() : clWhite)));
  raster::Resize(*FSurface, width, height, fill);
  FPixels32Valid = false;
  Changed();
}

TPixelFormat TBitmap::PixelFormat() const {
  if (FSurface->BitsPerPixel == 32 && !FPixelFormatSet) return TPixelFormat::pfDevice;
  return FormatFor(FSurface->BitsPerPixel);
}

void TBitmap::SetPixelFormat(TPixelFormat value) {
  if (value == PixelFormat() || value == TPixelFormat::pfCustom) return;
  int bits = BitsFor(value);
  FPixelFormatSet = value != TPixelFormat::pfDevice;
  if (bits != FSurface->BitsPerPixel) {
    std::vector<raster::Pixel> palette;
    if (bits == 1) palette = {0xFF000000u, 0xFFFFFFFFu};
    *FSurface = raster::ConvertFormat(*FSurface, bits, palette);
    FPixels32Valid = false;
  }
  Changed();
}

void TBitmap::SetHandleType(TBitmapHandleType value) {
  if (FHandleType == value) return;
  FHandleType = value;
  AttributesChanged();
}

bool TBitmap::Monochrome() const { return FSurface->IsMonochrome(); }

void TBitmap::SetMonochrome(bool value) {
  if (value == Monochrome()) return;
  TCanvas* canvas = Canvas();
  raster::Pixel background = RgbToPixel(uint32_t(ColorToRGB(canvas->Brush()->Color())));
  if (value) {
    // A pixel becomes white where it has the canvas's brush colour, as the system converts
    // a colour bitmap against the background colour.
    *FSurface = raster::ToMonochrome(*FSurface, background);
  } else {
    raster::Pixel foreground = RgbToPixel(uint32_t(ColorToRGB(canvas->Font()->Color())));
    *FSurface = raster::MonochromeToColor(*FSurface, foreground, background, 32);
    FPixelFormatSet = false;
  }
  FPixels32Valid = false;
  Changed();
}

TColor TBitmap::TransparentColor() const {
  TColor color;
  if (FTransparentColor == clDefault) {
    if (Monochrome()) color = clWhite;
    else if (Empty()) color = clBlack;
    else color = TColor(PixelToRgb(raster::GetPixel(*FSurface, 0, FSurface->Height - 1)));
  } else {
    color = ColorToRGB(FTransparentColor);
  }
  return color | 0x02000000;
}

void TBitmap::SetTransparentColor(TColor value) {
  if (value == FTransparentColor) return;
  FTransparentColor = value;
  FTransparentMode = value == clDefault ? TTransparentMode::tmAuto : TTransparentMode::tmFixed;
  AttributesChanged();
}

void TBitmap::SetTransparentMode(TTransparentMode value) {
  if (value == FTransparentMode) return;
  if (value == TTransparentMode::tmAuto) SetTransparentColor(clDefault);
  else SetTransparentColor(TransparentColor() & 0xFFFFFF);
}

std::vector<TColor> TBitmap::Palette() const {
  std::vector<TColor> result;
  for (raster::Pixel p : FSurface->Palette) result.push_back(TColor(PixelToRgb(p)));
  return result;
}

void TBitmap::SetPalette(const std::vector<TColor>& palette) {
  // A monochrome bitmap has no colours of its own: the destination gives them.
  if (FSurface->BitsPerPixel > 8 || Monochrome()) return;
  // The table of a file may hold fewer colours than the format: it grows to take the
  // colours given, up to as many as the format has.
  size_t entries = std::min(palette.size(), size_t(1) << FSurface->BitsPerPixel);
  if (FSurface->Palette.size() < entries) FSurface->Palette.resize(entries, 0xFF000000u);
  for (size_t i = 0; i < entries; ++i) FSurface->Palette[i] = RgbToPixel(uint32_t(palette[i]) & 0xFFFFFF);
  FPixels32Valid = false;
  Changed();
}

const uint8_t* TBitmap::ScanLine(int y) const {
  if (y < 0 || y >= Height()) throw EInvalidGraphicOperation(Format("Scan line index out of range (%d)", y));
  return FSurface->Row(y);
}

uint8_t* TBitmap::ScanLine(int y) {
  std::as_const(*this).ScanLine(y);  // raises for a row outside
  PixelsWritten();
  return FSurface->Row(y);
}

void TBitmap::PixelsWritten() {
  FPixels32Valid = false;
  DropRead();
}

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(this);
  return FCanvas.get();
}

void TBitmap::DecodeStream(const std::vector<uint8_t>& bytes) {
  // Raises; the bitmap stays as it was.
  raster::Surface decoded = raster::DecodeBmp(bytes.data(), bytes.size(), TPictureBudget::Charge);
  *FSurface = std::move(decoded);
  FPixelFormatSet = FSurface->BitsPerPixel == 32;
  FPixels32Valid = false;
}

std::vector<uint8_t> TBitmap::EncodeStream() const {
  return Empty() ? std::vector<uint8_t>{} : raster::EncodeBmp(*FSurface);
}

std::vector<uint8_t> TBitmap::EncodeData() const { return SizePrefixed(StreamBytes()); }

void TBitmap::DecodeData(const std::vector<uint8_t>& data) {
  // A bare .bmp file is accepted too; a size of 0 is an empty bitmap.
  size_t offset = 0;
  if (data.size() >= 6 && data[4] == 'B' && data[5] == 'M') offset = 4;
  else if (data.size() == 4 && data[0] == 0 && data[1] == 0 && data[2] == 0 && data[3] == 0) {
    raster::Allocate(*FSurface, 0, 0, 32);
    FPixelFormatSet = false;
    FPixels32Valid = false;
    return;
  }
  DecodeStream(std::vector<uint8_t>(data.begin() + long(offset), data.end()));
}

const raster::Surface& TBitmap::Pixels() const {
  if (FSurface->BitsPerPixel == 32) return *FSurface;
  if (!FPixels32Valid || !FPixels32) {
    FPixels32 = std::make_unique<raster::Surface>(raster::ConvertFormat(*FSurface, 32));
    FPixels32Valid = true;
  }
  return *FPixels32;
}

// Draws the pixels of a graphic into a canvas rectangle, leaving out a transparent colour.
static void DrawSurface(TCanvas& canvas, const TRect& rect, const raster::Surface& source, bool transparent,
                        raster::Pixel key) {
  HDC dc = canvas.Handle();
  const raster::Region* clip = dc->EffectiveClip();
  int x = rect.Left + dc->Origin.X, y = rect.Top + dc->Origin.Y;
  if (!transparent) {
    raster::StretchBlt(*dc->Target, x, y, rect.Width(), rect.Height(), source, 0, 0, source.Width, source.Height,
                       canvas.CopyMode(), dc->Context(), clip);
  } else if (rect.Width() == source.Width && rect.Height() == source.Height) {
    raster::CopyColorKeyed(*dc->Target, x, y, source.Width, source.Height, source, 0, 0, key | 0xFF000000u, clip);
  } else {
    raster::Surface scaled;
    raster::Allocate(scaled, std::abs(rect.Width()), std::abs(rect.Height()), 32);
    raster::StretchBlt(scaled, 0, 0, rect.Width(), rect.Height(), source, 0, 0, source.Width, source.Height,
                       raster::rop::SrcCopy, {});
    raster::CopyColorKeyed(*dc->Target, x, y, scaled.Width, scaled.Height, scaled, 0, 0, key | 0xFF000000u, clip);
  }
  dc->Drawn();
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const {
  if (Empty()) return;
  raster::Pixel key = RgbToPixel(uint32_t(TransparentColor()) & 0xFFFFFF);
  DrawSurface(canvas, rect, Transparent() ? Pixels() : *FSurface, Transparent(), key);
}

// ---------------------------------------------------------------------------------------
// TPngImage

VCL_CLASS_INFO(TPngImage) {}

TPngImage::TPngImage() : FSurface(std::make_unique<raster::Surface>()) { raster::Allocate(*FSurface, 0, 0, 32); }
TPngImage::~TPngImage() = default;

void TPngImage::Assign(const TPersistent* source) {
  if (auto* graphic = dynamic_cast<const TGraphic*>(source)) {
    if (graphic == this) return;
    if (graphic->Empty()) raster::Allocate(*FSurface, 0, 0, 32);
    else *FSurface = graphic->Pixels();
    SetTransparent(graphic->Transparent());
    Changed();
    KeepReadOf(*graphic);
    return;
  }
  TGraphic::Assign(source);
}

void TPngImage::AssignTo(TPersistent* dest) const {
  if (auto* bitmap = dynamic_cast<TBitmap*>(dest)) {
    bitmap->Assign(this);
    return;
  }
  TGraphic::AssignTo(dest);
}

bool TPngImage::Empty() const { return FSurface->Width == 0 || FSurface->Height == 0; }
int32_t TPngImage::Width() const { return FSurface->Width; }
int32_t TPngImage::Height() const { return FSurface->Height; }
void TPngImage::SetWidth(int32_t value) {
  raster::Resize(*FSurface, value, Height(), 0);
  Changed();
}
void TPngImage::SetHeight(int32_t value) {
  raster::Resize(*FSurface, Width(), value, 0);
  Changed();
}

void TPngImage::DecodeStream(const std::vector<uint8_t>& bytes) {
  size_t offset = bytes.size() > 12 && bytes[4] == 0x89 && bytes[5] == 'P' ? 4 : 0;
  *FSurface = raster::DecodePng(bytes.data() + offset, bytes.size() - offset, TPictureBudget::Charge);
}

std::vector<uint8_t> TPngImage::EncodeStream() const {
  return Empty() ? std::vector<uint8_t>{} : raster::EncodePng(*FSurface, raster::PngChannels::Rgba);
}

const raster::Surface& TPngImage::Pixels() const { return *FSurface; }

void TPngImage::Draw(TCanvas& canvas, const TRect& rect) const {
  if (!Empty()) DrawCoverage(canvas, rect, *FSurface);
}

void DrawCoverage(TCanvas& canvas, const TRect& rect, const raster::Surface& source) {
  raster::Surface opaque = source;
  bool anyClear = false;
  for (int y = 0; y < opaque.Height; ++y) {
    uint32_t* row = opaque.Row32(y);
    for (int x = 0; x < opaque.Width; ++x) {
      if ((row[x] >> 24) < 128) {
        row[x] = 0x00FF00FFu;
        anyClear = true;
      } else {
        row[x] |= 0xFF000000u;
      }
    }
  }
  DrawSurface(canvas, rect, opaque, anyClear, 0x00FF00FFu);
}

// ---------------------------------------------------------------------------------------
// TPortableNetworkGraphic

VCL_CLASS_INFO(TPortableNetworkGraphic) {}

std::vector<uint8_t> TPortableNetworkGraphic::EncodeData() const { return SizePrefixed(StreamBytes()); }

// ---------------------------------------------------------------------------------------
// TPicture

VCL_CLASS_INFO(TPicture) {}

static std::map<std::string, const TMetaClass*>& GraphicExtensions() {
  static std::map<std::string, const TMetaClass*> map = {{"bmp", &TBitmap::StaticClass()},
                                                         {"png", &TPngImage::StaticClass()},
                                                         {"ico", &TIcon::StaticClass()}};
  return map;
}

void RegisterGraphicClass(const std::string& extension, const TMetaClass& cls) {
  GraphicExtensions()[LowerCase(extension)] = &cls;
}

const TMetaClass* GraphicClassForExtension(const std::string& extension) {
  auto it = GraphicExtensions().find(LowerCase(extension));
  return it == GraphicExtensions().end() ? nullptr : it->second;
}

// The class names pictures are stored under, by other tools too. TPortableNetworkGraphic is a
// class of its own, since its data is laid out differently; the other PNG names read as
// TPngImage and the picture keeps the name it read.
static const TMetaClass* GraphicClassForName(const std::string& name) {
  static const std::pair<const char*, const TMetaClass*> names[] = {
      {"TBitmap", &TBitmap::StaticClass()},
      {"TPngImage", &TPngImage::StaticClass()},
      {"TPNGObject", &TPngImage::StaticClass()},
      {"TPNGGraphic", &TPngImage::StaticClass()},
      {"TPortableNetworkGraphic", &TPortableNetworkGraphic::StaticClass()},
      {"TIcon", &TIcon::StaticClass()}};
  for (const auto& [known, cls] : names)
    if (SameText(name, known)) return cls;
  return nullptr;
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

static std::unique_ptr<TGraphic> NewGraphic(const TMetaClass& cls) {
  return std::unique_ptr<TGraphic>(static_cast<TGraphic*>(cls.Factory(nullptr)));
}

void TPicture::Take(std::unique_ptr<TGraphic> graphic) {
  FGraphic = std::move(graphic);
  FReadClassName.clear();
  if (FGraphic) FGraphic->OnChange = TNotifyEvent(this, &TPicture::Changed);
  Changed(this);
}

void TPicture::Changed(TObject*) { OnChange(this); }

void TPicture::SetGraphic(TGraphic* value) {
  if (!value) {
    Take(nullptr);
    return;
  }
  auto copy = NewGraphic(value->ClassType());
  copy->Assign(value);
  Take(std::move(copy));
}

void TPicture::Assign(const TPersistent* source) {
  if (!source) {
    SetGraphic(nullptr);
  } else if (auto* picture = dynamic_cast<const TPicture*>(source)) {
    SetGraphic(picture->FGraphic.get());
    if (FGraphic && FGraphic->AsRead()) FReadClassName = picture->FReadClassName;
  } else if (auto* graphic = dynamic_cast<const TGraphic*>(source)) {
    SetGraphic(const_cast<TGraphic*>(graphic));
  } else {
    TPersistent::Assign(source);
  }
}

void TPicture::AssignTo(TPersistent* dest) const {
  if (auto* graphic = dynamic_cast<TGraphic*>(dest)) {
    if (FGraphic) graphic->Assign(FGraphic.get());
    else graphic->Assign(nullptr);
    return;
  }
  TPersistent::AssignTo(dest);
}

TBitmap* TPicture::Bitmap() {
  if (auto* bitmap = dynamic_cast<TBitmap*>(FGraphic.get())) return bitmap;
  auto bitmap = std::make_unique<TBitmap>();
  if (FGraphic) bitmap->Assign(FGraphic.get());
  TBitmap* result = bitmap.get();
  Take(std::move(bitmap));
  return result;
}

int32_t TPicture::Width() const { return FGraphic ? FGraphic->Width() : 0; }
int32_t TPicture::Height() const { return FGraphic ? FGraphic->Height() : 0; }

static std::string ExtensionOf(const std::string& fileName) {
  size_t dot = fileName.rfind('.');
  size_t slash = fileName.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return fileName.substr(dot + 1);
}

void TPicture::LoadFromFile(const std::string& fileName) {
  std::string ext = ExtensionOf(fileName);
  const TMetaClass* cls = GraphicClassForExtension(ext);
  if (!cls) throw EInvalidGraphic("Unknown picture file extension (." + ext + ")");
  auto graphic = NewGraphic(*cls);
  TGraphic* loading = graphic.get();
  OnProgress(loading, TProgressStage::psStarting, 0, false, Rect(0, 0, 0, 0), "");
  graphic->LoadFromFile(fileName);
  Take(std::move(graphic));
  OnProgress(loading, TProgressStage::psEnding, 100, true, Rect(0, 0, Width(), Height()), "");
}

void TPicture::SaveToFile(const std::string& fileName) const {
  if (FGraphic) FGraphic->SaveToFile(fileName);
}

void TPicture::DefineProperties(TFiler& filer) {
  filer.DefineBinaryProperty(
      "Data",
      [this](const std::vector<uint8_t>& data) {
        if (data.empty() || data[0] == 0) {
          SetGraphic(nullptr);
          return;
        }
        size_t length = data[0];
        if (1 + length > data.size()) throw EInvalidGraphic("Picture data is truncated");
        std::string name(data.begin() + 1, data.begin() + 1 + long(length));
        const TMetaClass* cls = GraphicClassForName(name);
        if (!cls) throw EInvalidGraphic("Unsupported picture class " + name);
        auto graphic = NewGraphic(*cls);
        graphic->ReadData(std::vector<uint8_t>(data.begin() + 1 + long(length), data.end()));
        Take(std::move(graphic));
        FReadClassName = name;
      },
      [this] {
        std::string name = FGraphic->AsRead() && !FReadClassName.empty() ? FReadClassName : FGraphic->ClassName();
        // The class name as a short string, then the graphic's own data.
        std::vector<uint8_t> data = FGraphic->WriteData();
        std::string prefix = char(name.size()) + name;
        data.insert(data.begin(), prefix.begin(), prefix.end());
        return data;
      },
      FGraphic && !FGraphic->Empty());
}

}  // namespace vcl

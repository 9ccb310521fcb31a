// Fonts, pens and brushes: persistent property bags that announce every change.
#include <cmath>

#include "text/FontCache.h"
#include "text/FontResolver.h"
#include "vcl/Graphics.h"

namespace vcl {

std::vector<std::string> FontFamilies() { return text::FontResolver::Families(); }

VCL_CLASS_INFO(TGraphicsObject) {}

void TGraphicsObject::Changed() { OnChange(this); }

// ---------------------------------------------------------------------------------------

VCL_CLASS_INFO(TFont) {
  b.Property("Charset", &TFont::Charset, &TFont::SetCharset).Type(FontCharsetType());
  b.Property("Color", &TFont::Color, &TFont::SetColor).Type(ColorType());
  b.Property("Height", &TFont::Height, &TFont::SetHeight);
  b.Property("Name", &TFont::Name, &TFont::SetName).Type(StringType("TFontName"));
  b.Property("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(TFontPitch::fpDefault);
  b.Property("Size", &TFont::Size, &TFont::SetSize).Stored(false);
  b.Property("Style", &TFont::Style, &TFont::SetStyle);
}

TFont::TFont() = default;

void TFont::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TFont*>(source)) {
    if (Equals(*other)) return;
    FName = other->FName;
    FHeight = other->FHeight;
    FColor = other->FColor;
    FStyle = other->FStyle;
    FCharset = other->FCharset;
    FPitch = other->FPitch;
    FResolved.reset();
    Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}

bool TFont::Equals(const TFont& o) const {
  return FName == o.FName && FHeight == o.FHeight && FColor == o.FColor && FStyle == o.FStyle &&
         FCharset == o.FCharset && FPitch == o.FPitch;
}

template <class T>
static bool Store(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

void TFont::SetName(const std::string& value) {
  if (value.empty() || !Store(FName, value)) return;
  FResolved.reset();
  Changed();
}

void TFont::SetHeight(int32_t value) {
  if (!Store(FHeight, value)) return;
  FResolved.reset();
  Changed();
}

int32_t TFont::Size() const {
  return int32_t(std::lround(-double(FHeight) * 72.0 / kPixelsPerInch));
}

void TFont::SetSize(int32_t value) { SetHeight(-int32_t(std::lround(double(value) * kPixelsPerInch / 72.0))); }

void TFont::SetColor(TColor value) {
  if (Store(FColor, value)) Changed();
}

void TFont::SetStyle(TFontStyles value) {
  if (!Store(FStyle, value)) return;
  FResolved.reset();
  Changed();
}

void TFont::SetCharset(TFontCharset value) {
  if (Store(FCharset, value)) Changed();
}

void TFont::SetPitch(TFontPitch value) {
  if (Store(FPitch, value)) Changed();
}

std::shared_ptr<const text::Font> TFont::Resolved() const {
  if (!FResolved) {
    text::FontRequest request;
    request.Family = FName;
    request.Height = FHeight;
    request.Bold = FStyle.Contains(TFontStyle::fsBold);
    request.Italic = FStyle.Contains(TFontStyle::fsItalic);
    request.Underline = FStyle.Contains(TFontStyle::fsUnderline);
    request.StrikeOut = FStyle.Contains(TFontStyle::fsStrikeOut);
    FResolved = text::FontCache::Shared().Get(request);
  }
  return FResolved;
}

// ---------------------------------------------------------------------------------------

VCL_CLASS_INFO(TPen) {
  b.Property("Color", &TPen::Color, &TPen::SetColor).Type(ColorType()).Default(clBlack);
  b.Property("Mode", &TPen::Mode, &TPen::SetMode).Default(TPenMode::pmCopy);
  b.Property("Style", &TPen::Style, &TPen::SetStyle).Default(TPenStyle::psSolid);
  b.Property("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

void TPen::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TPen*>(source)) {
    FColor = other->FColor;
    FWidth = other->FWidth;
    FStyle = other->FStyle;
    FMode = other->FMode;
    Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}

void TPen::SetColor(TColor value) {
  if (Store(FColor, value)) Changed();
}
void TPen::SetWidth(int32_t value) {
  if (Store(FWidth, value < 0 ? 0 : value)) Changed();
}
void TPen::SetStyle(TPenStyle value) {
  if (Store(FStyle, value)) Changed();
}
void TPen::SetMode(TPenMode value) {
  if (Store(FMode, value)) Changed();
}

// ---------------------------------------------------------------------------------------

VCL_CLASS_INFO(TBrush) {
  b.Property("Color", &TBrush::Color, &TBrush::SetColor).Type(ColorType()).Default(clWhite);
  b.Property("Style", &TBrush::Style, &TBrush::SetStyle).Default(TBrushStyle::bsSolid);
}

void TBrush::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TBrush*>(source)) {
    FColor = other->FColor;
    FStyle = other->FStyle;
    FBitmap = other->FBitmap;
    Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}

void TBrush::SetColor(TColor value) {
  // A colour makes a clear brush solid again, as the platform's brushes do.
  bool changed = Store(FColor, value);
  if (FStyle == TBrushStyle::bsClear) {
    FStyle = TBrushStyle::bsSolid;
    changed = true;
  }
  if (changed) Changed();
}
void TBrush::SetStyle(TBrushStyle value) {
  // A clear brush forgets its colour, as the platform's brushes do.
  bool changed = Store(FStyle, value);
  if (value == TBrushStyle::bsClear) changed = Store(FColor, TColor(clWhite)) || changed;
  if (changed) Changed();
}
void TBrush::SetBitmap(TBitmap* value) {
  // A pattern brush starts from the plain brush: solid and white.
  bool changed = Store(FBitmap, value);
  changed = Store(FStyle, TBrushStyle::bsSolid) || changed;
  changed = Store(FColor, TColor(clWhite)) || changed;
  if (changed) Changed();
}

}  // namespace vcl

// A resolved font: the request, its pixel metrics and the sized face whose glyphs it draws.
// Fonts come from a FontCache; a handle stays valid after the cache is gone.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "text/FontRequest.h"
#include "text/SizedFace.h"

namespace vcl::text {

class Font {
 public:
  Font(FontRequest request, FontMetrics metrics, std::string family, std::shared_ptr<SizedFace> face);

  const FontRequest& Request() const { return FRequest; }
  const FontMetrics& Metrics() const { return FMetrics; }
  const std::string& Family() const { return FFamily; }  // the family actually used
  const std::string& File() const { return FFace->File().Path(); }
  const SizedFace& Face() const { return *FFace; }

  std::shared_ptr<const GlyphBitmap> Glyph(char32_t cp) const { return FFace->Glyph(cp); }
  int Advance(char32_t cp) const { return FFace->Glyph(cp)->Advance; }
  // Advance width of UTF-8 text in whole pixels; tabs and line breaks count as glyphs.
  int TextWidth(std::string_view text) const;

 private:
  FontRequest FRequest;
  FontMetrics FMetrics;
  std::string FFamily;
  std::shared_ptr<SizedFace> FFace;
};

using FontHandle = std::shared_ptr<const Font>;

}  // namespace vcl::text

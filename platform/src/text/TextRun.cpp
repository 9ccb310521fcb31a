#include "text/TextRun.h"

#include <cstdint>

#include "text/GlyphBlit.h"
#include "text/Utf8.h"

namespace vcl::text {

namespace {

void DrawLine(raster::Surface& surface, int x, int64_t top, int width, int thickness, raster::Pixel color,
              const Rect& area) {
  FillRect(surface, SpanRect(x, top, width, thickness), color, area);
}

}  // namespace

TextSize MeasureText(const Font& font, std::string_view text) {
  return {font.TextWidth(text), font.Metrics().Height};
}

int DrawTextRun(raster::Surface& surface, const Font& font, int x, int y, std::string_view text,
                raster::Pixel color, const Rect& clip, std::optional<raster::Pixel> background) {
  CheckSurface(surface);
  const Rect area = ClipToSurface(surface, clip);
  const FontMetrics& m = font.Metrics();
  if (background) FillTextCell(surface, font, x, y, font.TextWidth(text), *background, area);

  const int64_t baseline = int64_t(y) + m.Ascent;
  int64_t pen = x;
  for (size_t pos = 0; pos < text.size();) {
    const auto glyph = font.Glyph(DecodeUtf8(text, pos));
    const int64_t left = pen + glyph->Left, top = baseline - glyph->Top;
    if (!area.Empty() && left < area.Right && left + glyph->Width > area.Left && top < area.Bottom &&
        top + glyph->Height > area.Top)
      BlendGlyph(surface, *glyph, int(left), int(top), color, area);
    pen += glyph->Advance;
  }

  const int width = ClampToInt(pen - x);
  if (font.Request().Underline) DrawUnderline(surface, font, x, y, width, color, area);
  if (font.Request().StrikeOut)
    DrawLine(surface, x, baseline + m.StrikeoutOffset, width, m.StrikeoutThickness, color, area);
  return width;
}

void DrawUnderline(raster::Surface& surface, const Font& font, int x, int y, int width, raster::Pixel color,
                   const Rect& clip) {
  CheckSurface(surface);
  const FontMetrics& m = font.Metrics();
  DrawLine(surface, x, int64_t(y) + m.Ascent + m.UnderlineOffset, width, m.UnderlineThickness, color,
           ClipToSurface(surface, clip));
}

void FillTextCell(raster::Surface& surface, const Font& font, int x, int y, int width, raster::Pixel color,
                  const Rect& clip) {
  CheckSurface(surface);
  FillRect(surface, SpanRect(x, y, width, font.Metrics().Height), color, ClipToSurface(surface, clip));
}

}  // namespace vcl::text

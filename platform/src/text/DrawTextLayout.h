// The platform's DrawText as two steps: LayoutDrawText places the lines of a text in a
// rectangle by the DT_ flags (no device needed, so it also measures), RenderLayout draws
// such a layout into a surface. The flags have the platform's values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "raster/Surface.h"
#include "text/Font.h"
#include "text/TextGeometry.h"

namespace vcl::text {

constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;

// Text with its `&` prefixes taken out: `&x` shows x underlined, `&&` shows one `&`,
// a trailing `&` shows nothing.
struct PrefixedText {
  std::string Text;
  std::vector<size_t> Underlined;  // byte offsets in Text of the characters to underline, ascending
};
PrefixedText StripPrefixes(std::string_view text);

// A piece of a line drawn in one go; lines split into runs at expanded tabs.
struct PlacedRun {
  int X = 0;
  std::string Text;
};

// A prefix underline: `Width` pixels from X, under the line's cell.
struct PrefixUnderline {
  int X = 0;
  int Width = 0;
};

struct LayoutLine {
  int X = 0;      // left of the line's cell
  int Y = 0;      // top of the line's cell
  int Width = 0;  // advance width of the whole line
  std::vector<PlacedRun> Runs;
  std::vector<PrefixUnderline> Underlines;
};

struct TextLayout {
  std::vector<LayoutLine> Lines;
  // What DT_CALCRECT gives: left and top of the rectangle kept, right = left + widest line,
  // bottom = top + lines x line height; for empty text right = left and bottom = top.
  Rect Bounds;
  // What DrawText returns: the height of the text, or with DT_VCENTER or DT_BOTTOM on a
  // single line the distance from the rectangle's top to the bottom of the text.
  int TextHeight = 0;
  int LineHeight = 0;
  Rect Target;  // the rectangle given; it clips the text unless DT_NOCLIP
  unsigned Flags = 0;
};

TextLayout LayoutDrawText(const Font& font, std::string_view text, const Rect& rect, unsigned flags);

// Draws the layout in `color` (with a background for the OPAQUE mode), limited to `clip`
// and, unless DT_NOCLIP, to the layout's rectangle. A DT_CALCRECT layout draws nothing.
// Raises EInvalidGraphicOperation for an inconsistent surface.
void RenderLayout(raster::Surface& surface, const Font& font, const TextLayout& layout, raster::Pixel color,
                  const Rect& clip, std::optional<raster::Pixel> background = std::nullopt);

}  // namespace vcl::text

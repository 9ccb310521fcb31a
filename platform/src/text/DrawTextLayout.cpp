#include "text/DrawTextLayout.h"

#include <algorithm>
#include <cstdint>

#include "text/GlyphBlit.h"
#include "text/TextRun.h"
#include "text/Utf8.h"

namespace vcl::text {

namespace {

constexpr std::string_view kEllipsis = "...";
constexpr int kTabStopChars = 8;

struct Range {
  size_t Begin = 0;
  size_t End = 0;
};

// Pen positions along a line. Expanded tabs jump to the next stop, every eight average
// character widths from the line's start; unexpanded ones are glyphs like any other.
class LineMeasure {
 public:
  LineMeasure(const Font& font, bool expandTabs)
      : FFont(font), FExpandTabs(expandTabs), FTabWidth(kTabStopChars * std::max(1, font.Metrics().AverageCharWidth)) {}

  bool IsTabStop(char32_t cp) const { return FExpandTabs && cp == '\t'; }
  int64_t Next(int64_t x, char32_t cp) const {
    return IsTabStop(cp) ? (x / FTabWidth + 1) * FTabWidth : x + FFont.Advance(cp);
  }
  int64_t Width(std::string_view text) const {
    int64_t x = 0;
    for (size_t pos = 0; pos < text.size();) x = Next(x, DecodeUtf8(text, pos));
    return x;
  }

 private:
  const Font& FFont;
  bool FExpandTabs;
  int FTabWidth;
};

// Lines end at CR, LF or CRLF; a break at the very end starts no further line.
std::vector<Range> SplitAtLineBreaks(std::string_view text) {
  std::vector<Range> lines;
  size_t begin = 0, i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back({begin, i});
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    begin = i;
  }
  if (begin < text.size()) lines.push_back({begin, text.size()});
  return lines;
}

// Greedy word wrap: a line ends at the last space before the first character that passes
// the width; the spaces at a break belong to no line. A word wider than the width stays
// whole on its own line.
void WrapAtSpaces(std::string_view text, Range paragraph, int64_t width, const LineMeasure& measure,
                  std::vector<Range>& lines) {
  size_t start = paragraph.Begin;
  for (;;) {
    int64_t x = 0;
    size_t breakAt = 0;  // end of the last word that fits, 0 while there is none
    size_t pos = start;
    bool broken = false;
    while (pos < paragraph.End) {
      const size_t charStart = pos;
      const char32_t cp = DecodeUtf8(text, pos);
      if (cp == ' ') {
        if (charStart > start && text[charStart - 1] != ' ') breakAt = charStart;
      } else if (measure.Next(x, cp) > width && breakAt != 0) {
        broken = true;
        break;
      }
      x = measure.Next(x, cp);
    }
    if (!broken) {
      lines.push_back({start, paragraph.End});
      return;
    }
    lines.push_back({start, breakAt});
    start = breakAt;
    while (start < paragraph.End && text[start] == ' ') ++start;
  }
}

std::vector<Range> BreakLines(std::string_view text, const Rect& rect, unsigned flags, const LineMeasure& measure) {
  if (flags & DT_SINGLELINE) {
    if (text.empty()) return {};
    return {{0, text.size()}};
  }
  std::vector<Range> paragraphs = SplitAtLineBreaks(text);
  if (!(flags & DT_WORDBREAK)) return paragraphs;
  std::vector<Range> lines;
  for (const Range& paragraph : paragraphs) WrapAtSpaces(text, paragraph, rect.Width(), measure, lines);
  return lines;
}

// The length of the longest start of `text` that leaves room for the ellipsis.
size_t FitBeforeEllipsis(std::string_view text, int64_t width, const LineMeasure& measure) {
  const int64_t room = width - measure.Width(kEllipsis);
  size_t fits = 0;
  int64_t x = 0;
  for (size_t pos = 0; pos < text.size();) {
    x = measure.Next(x, DecodeUtf8(text, pos));
    if (x > room) break;
    fits = pos;
  }
  return fits;
}

// One line with its cell's left edge at 0: runs split at expanded tabs, then the ellipsis.
LayoutLine BuildLine(std::string_view line, std::string_view ellipsis, const LineMeasure& measure) {
  LayoutLine built;
  int64_t x = 0, runX = 0;
  size_t runStart = 0;
  auto closeRun = [&](size_t end) {
    if (end > runStart) built.Runs.push_back({ClampToInt(runX), std::string(line.substr(runStart, end - runStart))});
  };
  for (size_t pos = 0; pos < line.size();) {
    const size_t charStart = pos;
    const char32_t cp = DecodeUtf8(line, pos);
    x = measure.Next(x, cp);
    if (measure.IsTabStop(cp)) {
      closeRun(charStart);
      runStart = pos;
      runX = x;
    }
  }
  closeRun(line.size());
  if (!ellipsis.empty()) {
    if (runStart < line.size()) built.Runs.back().Text += ellipsis;
    else built.Runs.push_back({ClampToInt(x), std::string(ellipsis)});
    x += measure.Width(ellipsis);
  }
  built.Width = ClampToInt(x);
  return built;
}

void AddUnderlines(LayoutLine& built, std::string_view line, size_t lineStart, const std::vector<size_t>& underlined,
                   const LineMeasure& measure) {
  for (size_t offset : underlined) {
    if (offset < lineStart || offset >= lineStart + line.size()) continue;
    size_t pos = offset - lineStart;
    const int64_t x = measure.Width(line.substr(0, pos));
    const int64_t next = measure.Next(x, DecodeUtf8(line, pos));
    built.Underlines.push_back({ClampToInt(x), ClampToInt(next - x)});
  }
}

void MoveLine(LayoutLine& line, int64_t x, int64_t y) {
  line.X = ClampToInt(x);
  line.Y = ClampToInt(y);
  for (PlacedRun& run : line.Runs) run.X = ClampToInt(x + run.X);
  for (PrefixUnderline& underline : line.Underlines) underline.X = ClampToInt(x + underline.X);
}

int64_t AlignedX(const Rect& rect, int width, unsigned flags) {
  if (flags & DT_CENTER) return (int64_t(rect.Left) + rect.Right - width) / 2;
  if (flags & DT_RIGHT) return int64_t(rect.Right) - width;
  return rect.Left;
}

// Vertical alignment applies to DT_SINGLELINE text only, as on the platform.
int64_t AlignedY(const Rect& rect, int lineHeight, unsigned flags) {
  if (!(flags & DT_SINGLELINE)) return rect.Top;
  if (flags & DT_VCENTER) return rect.Top + (int64_t(rect.Bottom) - rect.Top - lineHeight) / 2;
  if (flags & DT_BOTTOM) return int64_t(rect.Bottom) - lineHeight;
  return rect.Top;
}

}  // namespace

PrefixedText StripPrefixes(std::string_view text) {
  PrefixedText result;
  result.Text.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      result.Text += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      result.Text += '&';
      ++i;
    } else if (i + 1 < text.size()) {
      result.Underlined.push_back(result.Text.size());
    }
  }
  return result;
}

TextLayout LayoutDrawText(const Font& font, std::string_view text, const Rect& rect, unsigned flags) {
  TextLayout layout;
  layout.Target = rect;
  layout.Flags = flags;
  layout.LineHeight = font.Metrics().Height;

  const PrefixedText visible = (flags & DT_NOPREFIX) ? PrefixedText{std::string(text), {}} : StripPrefixes(text);
  const LineMeasure measure(font, (flags & DT_EXPANDTABS) != 0);
  int widest = 0;
  int64_t y = AlignedY(rect, layout.LineHeight, flags);
  for (const Range& range : BreakLines(visible.Text, rect, flags, measure)) {
    std::string_view line = std::string_view(visible.Text).substr(range.Begin, range.End - range.Begin);
    std::string_view ellipsis;
    if ((flags & DT_END_ELLIPSIS) && measure.Width(line) > rect.Width()) {
      line = line.substr(0, FitBeforeEllipsis(line, rect.Width(), measure));
      ellipsis = kEllipsis;
    }
    LayoutLine built = BuildLine(line, ellipsis, measure);
    AddUnderlines(built, line, range.Begin, visible.Underlined, measure);
    MoveLine(built, AlignedX(rect, built.Width, flags), y);
    widest = std::max(widest, built.Width);
    layout.Lines.push_back(std::move(built));
    y += layout.LineHeight;
  }

  // Empty text measures as an empty rectangle, not as one empty line: the platform's
  // DrawText gives height 0 for it (which is why the class library's labels measure a
  // blank in place of an empty caption).
  const int64_t lines = int64_t(layout.Lines.size());
  layout.Bounds = SpanRect(rect.Left, rect.Top, widest, lines * layout.LineHeight);
  if (lines > 0) layout.TextHeight = ClampToInt(y - rect.Top);  // y is below the last line
  return layout;
}

void RenderLayout(raster::Surface& surface, const Font& font, const TextLayout& layout, raster::Pixel color,
                  const Rect& clip, std::optional<raster::Pixel> background) {
  if (layout.Flags & DT_CALCRECT) return;
  CheckSurface(surface);
  const Rect area = (layout.Flags & DT_NOCLIP) ? clip : clip.Intersect(layout.Target);
  for (const LayoutLine& line : layout.Lines) {
    if (background) FillTextCell(surface, font, line.X, line.Y, line.Width, *background, area);
    for (const PlacedRun& run : line.Runs) DrawTextRun(surface, font, run.X, line.Y, run.Text, color, area);
    for (const PrefixUnderline& underline : line.Underlines)
      DrawUnderline(surface, font, underline.X, line.Y, underline.Width, color, area);
  }
}

}  // namespace vcl::text

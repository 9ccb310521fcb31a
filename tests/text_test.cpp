// Tests of the text engine: font resolution and metrics, the glyph cache, drawing text
// runs into surfaces of every format, and the DrawText layout with its flags.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "raster/Surface.h"
#include "text/DrawTextLayout.h"
#include "text/FontCache.h"
#include "text/FontScaling.h"
#include "text/TextRun.h"
#include "text/Utf8.h"
#include "vcl/SysUtils.h"

using namespace vcl::text;
using vcl::raster::Pixel;
using vcl::raster::Surface;

namespace {

constexpr Pixel kWhite = 0xFFFFFFFF;
constexpr Pixel kBlack = 0xFF000000;
constexpr Pixel kRed = 0xFFFF0000;
constexpr Pixel kBlue = 0xFF0000FF;

FontHandle DefaultFont() { return FontCache::Shared().Get(FontRequest{}); }

FontHandle FontWith(void (*change)(FontRequest&)) {
  FontRequest request;
  change(request);
  return FontCache::Shared().Get(request);
}

Surface MakeSurface(int width, int height, int bitsPerPixel = 32, Pixel fill = kWhite) {
  Surface s;
  vcl::raster::Allocate(s, width, height, bitsPerPixel);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) vcl::raster::SetPixel(s, x, y, fill);
  return s;
}

Rect Whole(const Surface& s) { return {0, 0, s.Width, s.Height}; }

// The bounding box of the pixels that differ between two surfaces of one size; empty if none.
Rect ChangedArea(const Surface& before, const Surface& after) {
  Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = 0; y < after.Height; ++y)
    for (int x = 0; x < after.Width; ++x)
      if (vcl::raster::GetPixel(before, x, y) != vcl::raster::GetPixel(after, x, y)) {
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
      }
  return box.Empty() ? Rect{} : box;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.Empty() || (inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
                           inner.Bottom <= outer.Bottom);
}

// Pixels at least half way from white to black.
int CountDarkPixels(const Surface& s) {
  int n = 0;
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x) {
      const Pixel p = vcl::raster::GetPixel(s, x, y);
      n += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) < 3 * 128;
    }
  return n;
}

int Ink(const GlyphBitmap& glyph) {
  int sum = 0;
  for (uint8_t c : glyph.Coverage) sum += c;
  return sum;
}

std::string LineText(const LayoutLine& line) {
  std::string text;
  for (const PlacedRun& run : line.Runs) text += run.Text;
  return text;
}

}  // namespace

// ---- UTF-8 ----------------------------------------------------------------------------

TEST(Utf8, DecodesValidSequencesAndReplacesBadBytesOneAtATime) {
  struct Case {
    std::string text;
    std::vector<char32_t> expected;
  };
  const Case cases[] = {
      {"A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {U'A', 0xE9, 0x20AC, 0x1F600}},
      {"\x80Z", {kReplacementChar, U'Z'}},                                  // stray continuation
      {"\xC3", {kReplacementChar}},                                         // truncated at the end
      {"\xE2\x82Z", {kReplacementChar, kReplacementChar, U'Z'}},            // truncated in the middle
      {"\xC0\xAF", {kReplacementChar, kReplacementChar}},                   // overlong '/'
      {"\xED\xA0\x80", {kReplacementChar, kReplacementChar, kReplacementChar}},  // surrogate
      {"\xF4\x90\x80\x80", {kReplacementChar, kReplacementChar, kReplacementChar, kReplacementChar}},
  };
  for (const Case& c : cases) {
    std::vector<char32_t> decoded;
    for (size_t pos = 0; pos < c.text.size();) decoded.push_back(DecodeUtf8(c.text, pos));
    EXPECT_EQ(decoded, c.expected) << "case " << (&c - cases);
  }
}

// ---- Metrics --------------------------------------------------------------------------

TEST(FontScaling, HeightSemanticsOfThePlatformFont) {
  const DesignMetrics liberation{2048, 1854, 434, -142, 150, 530, 102, 1187};
  const DesignMetrics dejavu{2048, 1901, 483, -85, 90, 530, 102, 1038};
  struct Case {
    const DesignMetrics* design;
    int height, em, ascent, descent;
  };
  const Case cases[] = {
      {&liberation, -11, 11, 10, 3},  // the framework's default font: text height 13
      {&liberation, 0, 11, 10, 3},    // 0 is the default height
      {&dejavu, -11, 11, 11, 3},      // why DejaVu is only the second choice: 14
      {&liberation, 13, 11, 10, 3},   // a cell height of 13 is the same font
      {&liberation, 20, 17, 16, 4},   // the rows left over go to the descent
      {&liberation, -24, 24, 22, 6},
  };
  for (const Case& c : cases) {
    const FontMetrics m = ScaleMetrics(*c.design, c.height);
    EXPECT_EQ(m.EmHeight, c.em) << "height " << c.height;
    EXPECT_EQ(m.Ascent, c.ascent) << "height " << c.height;
    EXPECT_EQ(m.Descent, c.descent) << "height " << c.height;
    EXPECT_EQ(m.Height, m.Ascent + m.Descent);
    if (c.height > 0) {
      EXPECT_EQ(m.Height, c.height);
    }
  }
}

TEST(FontScaling, DegenerateInputStaysInRange) {
  const DesignMetrics liberation{2048, 1854, 434, -142, 150, 530, 102, 1187};
  const DesignMetrics broken{0, -5, -5, 9999, -3, -9999, 0, 0};
  for (const DesignMetrics& design : {liberation, broken}) {
    for (int height : {INT_MIN, -1, 1, 2, INT_MAX}) {
      const FontMetrics m = ScaleMetrics(design, height);
      EXPECT_GE(m.EmHeight, 1);
      EXPECT_LE(m.EmHeight, kMaxEmHeight);
      EXPECT_GE(m.Ascent, 0);
      EXPECT_GE(m.Descent, 0);
      EXPECT_GE(m.UnderlineThickness, 1);
      // Underline and strikeout stay inside the cell.
      EXPECT_GE(m.UnderlineOffset, 0);
      EXPECT_LE(m.UnderlineOffset + m.UnderlineThickness, std::max(1, m.Descent));
      EXPECT_GE(m.StrikeoutOffset, -m.Ascent);
    }
  }
}

TEST(FontCache, DefaultFontIsLiberationSansWithTextHeight13) {
  const FontHandle font = DefaultFont();
  EXPECT_EQ(font->Family(), "Liberation Sans");
  EXPECT_EQ(font->Metrics().Height, 13);
  EXPECT_EQ(font->Metrics().Ascent, 10);
  EXPECT_EQ(font->Metrics().Descent, 3);
  EXPECT_EQ(MeasureText(*font, "").Height, 13);
}

TEST(FontCache, MissingFamiliesMapToTheConfiguredSans) {
  for (const char* family : {"MS Sans Serif", "No Such Family 4711", "", "Helvetica"}) {
    FontRequest request;
    request.Family = family;
    EXPECT_EQ(FontCache::Shared().Get(request)->Family(), "Liberation Sans") << family;
  }
}

TEST(FontCache, InstalledFamiliesAndTheirMetricAliasesAreKept) {
  const std::pair<const char*, const char*> cases[] = {
      {"DejaVu Sans", "DejaVu Sans"}, {"dejavu sans", "DejaVu Sans"}, {"Arial", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"}};
  for (const auto& [requested, used] : cases) {
    FontRequest request;
    request.Family = requested;
    EXPECT_EQ(FontCache::Shared().Get(request)->Family(), used) << requested;
  }
}

TEST(FontCache, StylesUseTheRealFacesAndSynthesiseOnlyMissingOnes) {
  const FontHandle bold = FontWith([](FontRequest& s) { s.Bold = true; });
  EXPECT_NE(bold->File().find("LiberationSans-Bold"), std::string::npos);
  EXPECT_FALSE(bold->Face().Synthesised().Bold);
  const FontHandle boldItalic = FontWith([](FontRequest& s) { s.Bold = s.Italic = true; });
  EXPECT_NE(boldItalic->File().find("LiberationSans-BoldItalic"), std::string::npos);
  EXPECT_EQ(boldItalic->Face().Synthesised(), Synthesis{});

  // The math face comes in one style only: bold is made up, and it widens the strokes.
  const FontHandle regular = FontWith([](FontRequest& s) { s.Family = "DejaVu Math TeX Gyre"; });
  const FontHandle emboldened = FontWith([](FontRequest& s) { s.Family = "DejaVu Math TeX Gyre", s.Bold = true; });
  EXPECT_EQ(emboldened->File(), regular->File());
  EXPECT_TRUE(emboldened->Face().Synthesised().Bold);
  EXPECT_GT(Ink(*emboldened->Glyph(U'l')), Ink(*regular->Glyph(U'l')) * 5 / 4);
  const FontHandle slanted = FontWith([](FontRequest& s) { s.Family = "DejaVu Math TeX Gyre", s.Italic = true; });
  EXPECT_TRUE(slanted->Face().Synthesised().Italic);
  EXPECT_FALSE(slanted->Face().Synthesised().Bold);
  EXPECT_NE(slanted->Glyph(U'l')->Coverage, regular->Glyph(U'l')->Coverage);
}

// ---- Cache ----------------------------------------------------------------------------

TEST(FontCache, SharesFontsFacesAndCoverage) {
  const FontHandle font = DefaultFont();
  EXPECT_EQ(FontCache::Shared().Get(FontRequest{}), font);
  EXPECT_EQ(font->Glyph(U'A'), font->Glyph(U'A'));
  EXPECT_EQ(font->Glyph(0x20AC), font->Glyph(0x20AC));

  // Underline and strikeout are drawn lines: the glyphs are the same.
  const FontHandle underlined = FontWith([](FontRequest& s) { s.Underline = s.StrikeOut = true; });
  EXPECT_EQ(&underlined->Face(), &font->Face());
  // Cell height 13 and em height 11 are one size of Liberation Sans.
  const FontHandle cell13 = FontWith([](FontRequest& s) { s.Height = 13; });
  EXPECT_EQ(&cell13->Face(), &font->Face());
  // Another size has glyphs of its own.
  const FontHandle larger = FontWith([](FontRequest& s) { s.Height = -20; });
  EXPECT_NE(&larger->Face(), &font->Face());
  EXPECT_GT(larger->Glyph(U'A')->Height, font->Glyph(U'A')->Height);
}

TEST(FontCache, GlyphCacheStaysWithinItsBudget) {
  const FontHandle font = FontWith([](FontRequest& s) { s.Height = -200; });
  const auto first = font->Glyph(0x4E00);
  const size_t glyphBytes = first->Coverage.size() + sizeof(GlyphBitmap);
  for (char32_t cp = 0x4E00; cp < 0x4E00 + 2000; ++cp) font->Glyph(cp);
  EXPECT_LE(font->Face().CachedGlyphs() * glyphBytes, SizedFace::kCacheBudget);
  // A bitmap handed out before the cache started over is still intact.
  EXPECT_EQ(first->Coverage.size(), size_t(first->Width) * first->Height);
}

TEST(FontCache, FontsOutliveTheirCache) {
  FontHandle font;
  {
    FontCache cache;
    font = cache.Get(FontRequest{});
  }
  Surface s = MakeSurface(60, 20);
  EXPECT_GT(DrawTextRun(s, *font, 0, 0, "Still here", kBlack, Whole(s)), 0);
  EXPECT_GT(CountDarkPixels(s), 0);
}

// ---- Measuring and drawing runs -------------------------------------------------------

TEST(TextRun, MeasuresAdvanceWidthsOfUtf8Text) {
  const FontHandle font = DefaultFont();
  EXPECT_EQ(MeasureText(*font, ""), (TextSize{0, 13}));
  EXPECT_EQ(MeasureText(*font, "AB").Width, font->Advance(U'A') + font->Advance(U'B'));
  EXPECT_EQ(MeasureText(*font, "\xC3\xA9").Width, font->Advance(0xE9));
  const int single = MeasureText(*font, "Hello").Width;
  EXPECT_GT(single, 15);
  EXPECT_EQ(MeasureText(*font, "HelloHello").Width, 2 * single);
}

TEST(TextRun, DrawsInsideTheCellAndNeverOutsideTheClip) {
  const FontHandle font = DefaultFont();
  for (int bpp : {32, 24, 16, 8, 4, 1}) {
    SCOPED_TRACE(bpp);
    const Surface blank = MakeSurface(80, 30, bpp);
    Surface s = blank;
    const int width = DrawTextRun(s, *font, 5, 7, "Hxg", kBlack, Whole(s));
    const Rect changed = ChangedArea(blank, s);
    EXPECT_FALSE(changed.Empty());
    EXPECT_TRUE(Inside(changed, {5, 7, 5 + width, 7 + 13}));
    EXPECT_GT(CountDarkPixels(s), 5);

    Surface clipped = blank;
    const Rect clip{8, 10, 14, 15};
    DrawTextRun(clipped, *font, 5, 7, "Hxg", kBlack, clip);
    EXPECT_TRUE(Inside(ChangedArea(blank, clipped), clip));
    EXPECT_FALSE(ChangedArea(blank, clipped).Empty());
  }
}

TEST(TextRun, BlendsCoverageBetweenTextAndBackground) {
  const FontHandle font = DefaultFont();
  Surface s = MakeSurface(40, 20, 32, kBlue);
  DrawTextRun(s, *font, 2, 2, "Wo", kRed, Whole(s));
  int blended = 0;
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x) {
      const Pixel p = vcl::raster::GetPixel(s, x, y);
      const int red = (p >> 16) & 255, green = (p >> 8) & 255, blue = p & 255;
      EXPECT_EQ(green, 0);
      EXPECT_NEAR(red + blue, 255, 1);  // a mix of the two colours, nothing else
      blended += red > 0 && blue > 0;
    }
  EXPECT_GT(blended, 0);  // anti-aliased edges
}

TEST(TextRun, OpaqueBackgroundFillsTheTextCell) {
  const FontHandle font = DefaultFont();
  const Surface blank = MakeSurface(60, 30);
  Surface s = blank;
  const int width = DrawTextRun(s, *font, 4, 6, "ab c", kBlack, Whole(s), kBlue);
  const Rect cell{4, 6, 4 + width, 6 + 13};
  EXPECT_EQ(ChangedArea(blank, s), cell);
  EXPECT_EQ(vcl::raster::GetPixel(s, cell.Left, cell.Top), kBlue);
  EXPECT_EQ(vcl::raster::GetPixel(s, cell.Right - 1, cell.Bottom - 1), kBlue);
}

TEST(TextRun, UnderlineAndStrikeoutAreFullRowsAtTheFaceMetrics) {
  const FontHandle font = FontWith([](FontRequest& s) { s.Underline = s.StrikeOut = true; });
  const FontMetrics& m = font->Metrics();
  Surface s = MakeSurface(60, 30);
  // Spaces have no ink: only the two lines show.
  const int width = DrawTextRun(s, *font, 3, 5, "    ", kBlack, Whole(s));
  const int baseline = 5 + m.Ascent;
  for (int y = 0; y < s.Height; ++y) {
    const bool underline = y >= baseline + m.UnderlineOffset && y < baseline + m.UnderlineOffset + m.UnderlineThickness;
    const bool strikeout = y >= baseline + m.StrikeoutOffset && y < baseline + m.StrikeoutOffset + m.StrikeoutThickness;
    for (int x = 0; x < s.Width; ++x) {
      const bool inLine = (underline || strikeout) && x >= 3 && x < 3 + width;
      EXPECT_EQ(vcl::raster::GetPixel(s, x, y), inLine ? kBlack : kWhite) << x << "," << y;
    }
  }
  EXPECT_GT(baseline + m.UnderlineOffset, baseline + m.StrikeoutOffset);
}

TEST(TextRun, BadSurfacesAndFarPositionsAreHandled) {
  const FontHandle font = DefaultFont();
  Surface truncated = MakeSurface(20, 20);
  truncated.Data.resize(10);
  const std::vector<uint8_t> before = truncated.Data;
  EXPECT_THROW(DrawTextRun(truncated, *font, 0, 0, "x", kBlack, Whole(truncated)), vcl::EInvalidGraphicOperation);
  EXPECT_EQ(truncated.Data, before);
  Surface odd = MakeSurface(20, 20);
  odd.BitsPerPixel = 12;
  EXPECT_THROW(DrawTextRun(odd, *font, 0, 0, "x", kBlack, Whole(odd)), vcl::EInvalidGraphicOperation);

  const Surface blank = MakeSurface(20, 20);
  Surface s = blank;
  for (int pos : {INT_MIN, INT_MIN + 3, -1000, 1000, INT_MAX - 3, INT_MAX}) {
    DrawTextRun(s, *font, pos, pos, "far away", kBlack, Whole(s), kBlue);
    DrawTextRun(s, *font, pos, 0, "far away", kBlack, {INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  }
  EXPECT_TRUE(ChangedArea(blank, s).Empty());
  DrawTextRun(s, *font, 0, 0, "\xFF\xFE broken", kBlack, Whole(s));  // invalid UTF-8 draws boxes
  EXPECT_FALSE(ChangedArea(blank, s).Empty());
}

// ---- DrawText layout ------------------------------------------------------------------

TEST(DrawTextLayout, CalcRectMeasuresLinesAndKeepsTheTopLeftCorner) {
  const FontHandle font = DefaultFont();
  const int hello = font->TextWidth("Hello"), world = font->TextWidth("World!");
  struct Case {
    const char* text;
    unsigned flags;
    int width, lines;
  };
  const Case cases[] = {
      {"Hello", 0, hello, 1},
      {"Hello\nWorld!", 0, world, 2},
      {"Hello\r\nWorld!\rHello", 0, world, 3},
      {"Hello\n\nHello", 0, hello, 3},
      {"Hello\n", 0, hello, 1},  // a final break starts no line
      {"\n", 0, 0, 1},
      {"Hello\n\rHello", 0, hello, 3},  // LF then CR are two breaks
      {"Hello\nWorld!", DT_SINGLELINE, font->TextWidth("Hello\nWorld!"), 1},
      {"", 0, 0, 0},  // empty text: height 0, not one line
      {"&", 0, 0, 0},
      {"Hello", DT_CENTER | DT_VCENTER | DT_SINGLELINE, hello, 1},
  };
  for (const Case& c : cases) {
    const TextLayout layout = LayoutDrawText(*font, c.text, {10, 20, 10, 20}, c.flags | DT_CALCRECT);
    EXPECT_EQ(layout.Bounds, (Rect{10, 20, 10 + c.width, 20 + 13 * c.lines})) << "case " << (&c - cases);
    EXPECT_EQ(layout.Lines.size(), size_t(c.lines)) << "case " << (&c - cases);
    if (!(c.flags & DT_VCENTER)) {
      EXPECT_EQ(layout.TextHeight, 13 * c.lines) << "case " << (&c - cases);
    }
  }
}

TEST(DrawTextLayout, AlignsLinesInTheRectangle) {
  const FontHandle font = DefaultFont();
  const Rect r{10, 20, 110, 60};  // 100 x 40
  const int w = font->TextWidth("Hi there");
  struct Case {
    unsigned flags;
    int x, y;
  };
  const Case cases[] = {
      {DT_LEFT | DT_TOP, 10, 20},
      {DT_CENTER, (10 + 110 - w) / 2, 20},
      {DT_RIGHT, 110 - w, 20},
      {DT_VCENTER | DT_SINGLELINE, 10, 20 + (40 - 13) / 2},
      {DT_BOTTOM | DT_SINGLELINE, 10, 60 - 13},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE, (10 + 110 - w) / 2, 20 + (40 - 13) / 2},
      {DT_VCENTER, 10, 20},  // vertical alignment needs DT_SINGLELINE
      {DT_BOTTOM, 10, 20},
  };
  for (const Case& c : cases) {
    const TextLayout layout = LayoutDrawText(*font, "Hi there", r, c.flags);
    ASSERT_EQ(layout.Lines.size(), 1u);
    EXPECT_EQ(layout.Lines[0].X, c.x) << "flags " << c.flags;
    EXPECT_EQ(layout.Lines[0].Y, c.y) << "flags " << c.flags;
    EXPECT_EQ(layout.Lines[0].Runs[0].X, c.x);
  }
  // DrawText's result with vertical alignment: from the rectangle's top to the text's bottom.
  EXPECT_EQ(LayoutDrawText(*font, "x", r, DT_BOTTOM | DT_SINGLELINE).TextHeight, 40);

  const TextLayout twoLines = LayoutDrawText(*font, "Hi there\nHi", r, DT_RIGHT);
  EXPECT_EQ(twoLines.Lines[1].X, 110 - font->TextWidth("Hi"));
  EXPECT_EQ(twoLines.Lines[1].Y, 33);
}

TEST(DrawTextLayout, PrefixesUnderlineTheNextCharacter) {
  const FontHandle font = DefaultFont();
  struct Case {
    const char* text;
    unsigned flags;
    const char* shown;
    std::vector<std::string> underlined;  // the prefix before each underlined character
  };
  const Case cases[] = {
      {"&Save", 0, "Save", {""}},
      {"A&&B", 0, "A&B", {}},
      {"Exit&", 0, "Exit", {}},
      {"E&xit", 0, "Exit", {"E"}},
      {"&&&x", 0, "&x", {"&"}},
      {"&a&b", 0, "ab", {"", "a"}},
      {"&Save", DT_NOPREFIX, "&Save", {}},
      {"A&&B&", DT_NOPREFIX, "A&&B&", {}},
  };
  for (const Case& c : cases) {
    const TextLayout layout = LayoutDrawText(*font, c.text, {0, 0, 200, 20}, c.flags);
    ASSERT_EQ(layout.Lines.size(), 1u);
    const LayoutLine& line = layout.Lines[0];
    EXPECT_EQ(LineText(line), c.shown) << c.text;
    EXPECT_EQ(line.Width, font->TextWidth(c.shown)) << c.text;
    ASSERT_EQ(line.Underlines.size(), c.underlined.size()) << c.text;
    for (size_t i = 0; i < c.underlined.size(); ++i) {
      const std::string& before = c.underlined[i];
      EXPECT_EQ(line.Underlines[i].X, font->TextWidth(before)) << c.text;
      EXPECT_EQ(line.Underlines[i].Width, font->Advance(char32_t(c.shown[before.size()]))) << c.text;
    }
  }
  // A prefix survives line breaking and lands on its own line.
  const TextLayout twoLines = LayoutDrawText(*font, "One\nT&wo", {0, 0, 200, 40}, 0);
  ASSERT_EQ(twoLines.Lines[1].Underlines.size(), 1u);
  EXPECT_EQ(twoLines.Lines[1].Underlines[0].X, font->TextWidth("T"));
  EXPECT_TRUE(twoLines.Lines[0].Underlines.empty());
}

TEST(DrawTextLayout, WordBreakWrapsAtSpacesToTheWidth) {
  const FontHandle font = DefaultFont();
  const int fits = font->TextWidth("one two");
  const Rect r{0, 0, fits, 100};
  const TextLayout layout = LayoutDrawText(*font, "one two three\nfour", r, DT_WORDBREAK);
  ASSERT_EQ(layout.Lines.size(), 3u);
  EXPECT_EQ(LineText(layout.Lines[0]), "one two");
  EXPECT_EQ(LineText(layout.Lines[1]), "three");
  EXPECT_EQ(LineText(layout.Lines[2]), "four");
  EXPECT_EQ(layout.Lines[2].Y, 26);

  // One pixel less and "two" moves down; the spaces at a break are on no line.
  const TextLayout narrower = LayoutDrawText(*font, "one   two", {0, 0, fits - 1, 100}, DT_WORDBREAK);
  ASSERT_EQ(narrower.Lines.size(), 2u);
  EXPECT_EQ(LineText(narrower.Lines[0]), "one");
  EXPECT_EQ(LineText(narrower.Lines[1]), "two");

  // A word wider than the rectangle stays whole, and DT_CALCRECT widens to it.
  const TextLayout word = LayoutDrawText(*font, "a extraordinarily b", {0, 0, 20, 0}, DT_WORDBREAK | DT_CALCRECT);
  ASSERT_EQ(word.Lines.size(), 3u);
  EXPECT_EQ(LineText(word.Lines[1]), "extraordinarily");
  EXPECT_EQ(word.Bounds, (Rect{0, 0, font->TextWidth("extraordinarily"), 39}));

  // Without the flag, or on a single line, nothing wraps.
  EXPECT_EQ(LayoutDrawText(*font, "one two three", r, 0).Lines.size(), 1u);
  EXPECT_EQ(LayoutDrawText(*font, "one two three", r, DT_WORDBREAK | DT_SINGLELINE).Lines.size(), 1u);
}

TEST(DrawTextLayout, ExpandedTabsJumpToStopsOfEightAverageCharacters) {
  const FontHandle font = DefaultFont();
  const int stop = 8 * font->Metrics().AverageCharWidth;
  const TextLayout layout = LayoutDrawText(*font, "a\tb\t\tc", {5, 0, 400, 20}, DT_EXPANDTABS);
  const LayoutLine& line = layout.Lines[0];
  ASSERT_EQ(line.Runs.size(), 3u);
  EXPECT_EQ(line.Runs[0].X, 5);
  EXPECT_EQ(line.Runs[1].X, 5 + stop);
  EXPECT_EQ(line.Runs[2].X, 5 + 3 * stop);
  EXPECT_EQ(line.Width, 3 * stop + font->Advance(U'c'));
  // Unexpanded, a tab is one more glyph of the run.
  EXPECT_EQ(LayoutDrawText(*font, "a\tb", {0, 0, 400, 20}, 0).Lines[0].Runs.size(), 1u);
}

TEST(DrawTextLayout, EndEllipsisShortensLinesThatDoNotFit) {
  const FontHandle font = DefaultFont();
  const Rect r{0, 0, font->TextWidth("Some long...") + 2, 20};
  const TextLayout layout = LayoutDrawText(*font, "S&ome long caption", r, DT_END_ELLIPSIS);
  EXPECT_EQ(LineText(layout.Lines[0]), "Some long...");
  EXPECT_LE(layout.Lines[0].Width, r.Width());
  EXPECT_EQ(layout.Lines[0].Underlines.size(), 1u);
  EXPECT_EQ(LineText(LayoutDrawText(*font, "Fits", r, DT_END_ELLIPSIS).Lines[0]), "Fits");
  EXPECT_EQ(LineText(LayoutDrawText(*font, "Wide", {0, 0, 1, 20}, DT_END_ELLIPSIS).Lines[0]), "...");
}

TEST(DrawTextLayout, ExtremeRectanglesDoNotOverflow) {
  const FontHandle font = DefaultFont();
  Surface s = MakeSurface(20, 20);
  const Rect rects[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX},
                        {INT_MIN, INT_MIN, INT_MIN + 1, INT_MIN + 1}, {50, 50, -50, -50}};
  for (const Rect& r : rects) {
    for (unsigned flags : {0u, DT_CENTER | DT_VCENTER | DT_SINGLELINE, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE,
                           DT_WORDBREAK | DT_END_ELLIPSIS | DT_EXPANDTABS}) {
      const TextLayout layout = LayoutDrawText(*font, "Far\tout &text\nhere", r, flags | DT_CALCRECT);
      EXPECT_EQ(layout.Bounds.Left, r.Left);
      EXPECT_EQ(layout.Bounds.Top, r.Top);
      RenderLayout(s, *font, LayoutDrawText(*font, "Far\tout &text\nhere", r, flags | DT_NOCLIP), kBlack, Whole(s));
    }
  }
}

// ---- Rendering layouts ----------------------------------------------------------------

TEST(RenderLayout, PrefixUnderlineSitsUnderItsCharacterOnly) {
  const FontHandle font = DefaultFont();
  const Rect r{4, 4, 96, 30};
  Surface plain = MakeSurface(100, 34);
  Surface prefixed = plain;
  RenderLayout(plain, *font, LayoutDrawText(*font, "Save", r, DT_NOPREFIX), kBlack, Whole(plain));
  RenderLayout(prefixed, *font, LayoutDrawText(*font, "&Save", r, 0), kBlack, Whole(prefixed));
  const int row = 4 + font->Metrics().Ascent + font->Metrics().UnderlineOffset;
  EXPECT_EQ(ChangedArea(plain, prefixed).Top, row);
  EXPECT_EQ(ChangedArea(plain, prefixed).Bottom, row + font->Metrics().UnderlineThickness);
  for (int x = 0; x < prefixed.Width; ++x) {
    const bool underS = x >= 4 && x < 4 + font->Advance(U'S');
    if (underS) EXPECT_EQ(vcl::raster::GetPixel(prefixed, x, row), kBlack) << x;
    else EXPECT_EQ(vcl::raster::GetPixel(prefixed, x, row), vcl::raster::GetPixel(plain, x, row)) << x;
  }
}

TEST(RenderLayout, ClipsToTheRectangleUnlessNoClip) {
  const FontHandle font = DefaultFont();
  const Rect r{10, 10, 30, 18};  // narrower and lower than the text
  const Surface blank = MakeSurface(120, 40);
  Surface clipped = blank, unclipped = blank, calc = blank;
  RenderLayout(clipped, *font, LayoutDrawText(*font, "Clipped text", r, 0), kBlack, Whole(clipped));
  RenderLayout(unclipped, *font, LayoutDrawText(*font, "Clipped text", r, DT_NOCLIP), kBlack, Whole(unclipped));
  RenderLayout(calc, *font, LayoutDrawText(*font, "Clipped text", r, DT_CALCRECT), kBlack, Whole(calc));
  EXPECT_TRUE(Inside(ChangedArea(blank, clipped), r));
  EXPECT_FALSE(ChangedArea(blank, clipped).Empty());
  EXPECT_FALSE(Inside(ChangedArea(blank, unclipped), r));
  EXPECT_TRUE(ChangedArea(blank, calc).Empty());

  // The caller's clip applies as well, also with DT_NOCLIP.
  Surface both = blank;
  const Rect clip{0, 0, 20, 40};
  RenderLayout(both, *font, LayoutDrawText(*font, "Clipped text", r, DT_NOCLIP), kBlack, clip);
  EXPECT_TRUE(Inside(ChangedArea(blank, both), clip));
}

TEST(RenderLayout, OpaqueBackgroundCoversEachLineCell) {
  const FontHandle font = DefaultFont();
  const Rect r{0, 0, 100, 40};
  Surface s = MakeSurface(100, 40);
  const TextLayout layout = LayoutDrawText(*font, "ab\n\tlonger", r, DT_EXPANDTABS);
  RenderLayout(s, *font, layout, kBlack, Whole(s), kBlue);
  for (const LayoutLine& line : layout.Lines) {
    EXPECT_EQ(vcl::raster::GetPixel(s, line.X, line.Y), kBlue);
    EXPECT_EQ(vcl::raster::GetPixel(s, line.X + line.Width - 1, line.Y + 12), kBlue);
    EXPECT_EQ(vcl::raster::GetPixel(s, line.X + line.Width, line.Y), kWhite);
  }
}

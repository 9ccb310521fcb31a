// Raster operations, format rules, conversions and pens on surfaces of every format.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "raster/Lines.h"
#include "raster/PixelFormat.h"
#include "raster/Raster.h"
#include "vcl/SysUtils.h"

using namespace vcl::raster;

namespace {

constexpr int kFormats[] = {1, 4, 8, 16, 24, 32};
constexpr Pixel kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

Surface Make(int w, int h, int bpp) {
  Surface s;
  Allocate(s, w, h, bpp);
  return s;
}

Surface MakeRandom(int w, int h, int bpp, std::mt19937& rng) {
  Surface s = Make(w, h, bpp);
  for (uint8_t& b : s.Data) b = uint8_t(rng());
  return s;
}

std::vector<Pixel> Pixels(const Surface& s) {
  std::vector<Pixel> out;
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x) out.push_back(GetPixel(s, x, y));
  return out;
}

// The colour a surface of the format shows after storing c.
Pixel Representable(Pixel c, int bpp) {
  Surface t = Make(1, 1, bpp);
  SetPixel(t, 0, 0, c);
  return GetPixel(t, 0, 0);
}

bool InRect(const Rect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

int Mod(int v, int m) { return ((v % m) + m) % m; }

}  // namespace

TEST(Raster, EveryRopIndexFollowsItsTruthTable) {
  std::mt19937 rng(3);
  Surface pattern = MakeRandom(8, 8, 32, rng), src = MakeRandom(13, 3, 32, rng);
  RasterContext context;
  context.Brush.Pattern = &pattern;
  for (uint32_t index = 0; index < 256; ++index) {
    Surface dst = MakeRandom(13, 3, 32, rng);
    const Surface before = dst;
    BitBlt(dst, 0, 0, 13, 3, &src, 0, 0, index << 16, context);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 13; ++x) {
        const uint32_t P = pattern.Row32(y % 8)[x % 8], S = src.Row32(y)[x], D = before.Row32(y)[x];
        uint32_t expected = 0;
        for (int bit = 0; bit < 32; ++bit) {
          int k = (((P >> bit) & 1) << 2) | (((S >> bit) & 1) << 1) | ((D >> bit) & 1);
          expected |= ((index >> k) & 1u) << bit;
        }
        ASSERT_EQ(dst.Row32(y)[x], expected) << "rop index " << index << " at " << x << "," << y;
      }
  }
}

TEST(Raster, GenericFormatsKeepColoursAndInvertExactly) {
  std::mt19937 rng(5);
  for (int bpp : {4, 8, 16, 24, 32}) {
    SCOPED_TRACE(bpp);
    // Colours the format can hold survive a copy from a 32-bit source and a solid fill.
    Surface colours = Make(11, 4, 32), dst = Make(11, 4, bpp);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 11; ++x) SetPixel(colours, x, y, Representable(rng(), bpp));
    BitBlt(dst, 0, 0, 11, 4, &colours, 0, 0, rop::SrcCopy, {});
    EXPECT_EQ(Pixels(dst), Pixels(colours));
    const Pixel fill = Representable(0xFF4080C0u, bpp);
    FillRect(dst, {3, 1, 8, 3}, fill);
    EXPECT_EQ(GetPixel(dst, 3, 1), fill);
    EXPECT_EQ(GetPixel(dst, 7, 2), fill);
    EXPECT_EQ(GetPixel(dst, 8, 2), GetPixel(colours, 8, 2));
    RasterContext none;
    PatBlt(dst, {0, 0, 2, 1}, rop::Blackness, none);
    PatBlt(dst, {2, 0, 4, 1}, rop::Whiteness, none);
    EXPECT_EQ(GetPixel(dst, 1, 0), kBlack);
    EXPECT_EQ(GetPixel(dst, 2, 0), kWhite);
  }
  for (int bpp : kFormats) {
    SCOPED_TRACE(bpp);
    // Inverting operations restore every bit, at odd offsets and widths too.
    Surface dst = MakeRandom(21, 5, bpp, rng), src = MakeRandom(21, 5, bpp, rng);
    src.Palette = dst.Palette;
    const Surface before = dst;
    for (int pass = 0; pass < 2; ++pass) {
      BitBlt(dst, 3, 1, 13, 3, nullptr, 0, 0, rop::DstInvert, {});
      BitBlt(dst, 1, 0, 17, 5, &src, 2, 0, rop::SrcInvert, {});
    }
    EXPECT_EQ(dst.Data, before.Data);
    BitBlt(dst, 3, 1, 5, 2, nullptr, 0, 0, rop::DstInvert, {});
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 21; ++x)
        ASSERT_EQ(GetPixel(dst, x, y) == GetPixel(before, x, y), !InRect({3, 1, 8, 3}, x, y)) << x << "," << y;
  }
}

TEST(Raster, FillsAndBlitsStayInsideTheClipAndTheSurface) {
  const Rect clipRects[] = {{2, 1, 9, 4}, {12, 6, 30, 30}};
  const Region clip = Region::FromRects(clipRects);
  std::mt19937 rng(9);
  for (int bpp : {1, 24, 32}) {
    SCOPED_TRACE(bpp);
    Surface dst = MakeRandom(20, 16, bpp, rng), src = MakeRandom(20, 16, 32, rng);
    dst.Monochrome = bpp == 1;
    const Surface before = dst;
    const Rect filled{-5, 2, 15, 40};
    FillRect(dst, filled, kWhite, &clip);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 20; ++x) {
        bool inside = InRect(filled, x, y) && clip.Contains(x, y);
        ASSERT_EQ(GetPixel(dst, x, y), inside ? kWhite : GetPixel(before, x, y)) << x << "," << y;
      }
    // A blit whose source reaches past the source surface leaves those pixels alone.
    dst = before;
    BitBlt(dst, 4, 0, 20, 16, &src, -2, 3, rop::SrcCopy, {}, &clip);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 20; ++x) {
        int sx = x - 4 - 2, sy = y + 3;
        bool copied = clip.Contains(x, y) && x >= 4 && sx >= 0 && sy < 16;
        Pixel expected = copied ? GetPixel(src, sx, sy) : GetPixel(before, x, y);
        if (copied && bpp == 1) expected = expected == kWhite ? kWhite : kBlack;  // the background rule
        ASSERT_EQ(GetPixel(dst, x, y), expected) << x << "," << y;
      }
  }
}

TEST(Raster, MonochromeMaskWritesTheBrushWhereWhite) {
  // The disabled-glyph emboss: a mono shape blitted with DSPDxax twice, highlight offset by one pixel.
  const char* shape[] = {"#....#", "##..##", ".####.", "..##..", "#....#"};
  Surface mono = Make(6, 5, 1);
  mono.Monochrome = true;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) SetPixel(mono, x, y, shape[y][x] == '#' ? kWhite : kBlack);
  for (int bpp : {8, 16, 24, 32}) {
    SCOPED_TRACE(bpp);
    const Pixel face = Representable(0xFFC0C0C0u, bpp), highlight = Representable(kWhite, bpp),
                shadow = Representable(0xFF808080u, bpp);
    Surface work = Make(8, 7, bpp);
    FillRect(work, {0, 0, 8, 7}, face);
    RasterContext context;  // text black, background white
    context.Brush.Color = highlight;
    BitBlt(work, 1, 1, 6, 5, &mono, 0, 0, rop::DSPDxax, context);
    context.Brush.Color = shadow;
    BitBlt(work, 0, 0, 6, 5, &mono, 0, 0, rop::DSPDxax, context);
    auto white = [&](int x, int y) { return x >= 0 && y >= 0 && x < 6 && y < 5 && shape[y][x] == '#'; };
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 8; ++x) {
        Pixel expected = white(x, y) ? shadow : white(x - 1, y - 1) ? highlight : face;
        ASSERT_EQ(GetPixel(work, x, y), expected) << x << "," << y;
      }
  }
}

TEST(Raster, PatternFollowsTheBrushOrigin) {
  Surface pattern = Make(8, 8, 32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) SetPixel(pattern, x, y, 0xFF000000u | uint32_t(y * 8 + x + 1));
  const Rect area{1, 2, 19, 11};
  struct Origin {
    int x, y;
  };
  for (Origin origin : {Origin{0, 0}, Origin{3, 5}, Origin{-2, -9}, Origin{13, 1}}) {
    SCOPED_TRACE(::testing::Message() << origin.x << "," << origin.y);
    Surface dst = Make(20, 12, 32);
    RasterContext context;
    context.Brush = {0, &pattern, origin.x, origin.y};
    PatBlt(dst, area, rop::PatCopy, context);
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x)
        ASSERT_EQ(GetPixel(dst, x, y), GetPixel(pattern, Mod(x - origin.x, 8), Mod(y - origin.y, 8)));
  }
  // A monochrome checkerboard takes the text colour for 0 and the background colour for 1.
  Surface checker = Make(8, 8, 1);
  checker.Monochrome = true;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) SetPixel(checker, x, y, (x + y) % 2 ? kWhite : kBlack);
  RasterContext context;
  context.TextColor = 0xFF112233u;
  context.BackColor = 0xFF445566u;
  context.Brush = {0, &checker, 1, 0};
  Surface dst = Make(4, 2, 24);
  PatBlt(dst, {0, 0, 4, 2}, rop::PatCopy, context);
  EXPECT_EQ(GetPixel(dst, 0, 0), 0xFF445566u);  // pattern pixel (7, 0), a 1 bit
  EXPECT_EQ(GetPixel(dst, 1, 0), 0xFF112233u);
  EXPECT_EQ(GetPixel(dst, 1, 1), 0xFF445566u);
}

TEST(Raster, MonochromeAndColourConversions) {
  const Pixel back = 0xFF00FF00u, other = 0xFF00FE00u;
  Surface colour = Make(5, 2, 24);
  const Pixel row[] = {back, other, kWhite, back, kBlack};
  for (int x = 0; x < 5; ++x) {
    SetPixel(colour, x, 0, row[x]);
    SetPixel(colour, x, 1, back);
  }
  // Colour onto 1 bit: white exactly where the background colour was, by blit and by conversion.
  Surface mono = ToMonochrome(colour, back);
  Surface blitted = Make(5, 2, 1);
  blitted.Monochrome = true;
  RasterContext context;
  context.BackColor = back;
  BitBlt(blitted, 0, 0, 5, 2, &colour, 0, 0, rop::SrcCopy, context);
  const std::vector<Pixel> expected = {kWhite, kBlack, kBlack, kWhite, kBlack, kWhite, kWhite, kWhite, kWhite, kWhite};
  EXPECT_EQ(Pixels(mono), expected);
  EXPECT_EQ(Pixels(blitted), expected);
  // Monochrome onto colour: 0 bits take the text colour, 1 bits the background.
  context.TextColor = 0xFF102030u;
  context.BackColor = 0xFFA0B0C0u;
  for (int bpp : {16, 24, 32}) {
    Surface out = Make(5, 2, bpp);
    BitBlt(out, 0, 0, 5, 2, &mono, 0, 0, rop::SrcCopy, context);
    EXPECT_EQ(GetPixel(out, 0, 0), Representable(0xFFA0B0C0u, bpp));
    EXPECT_EQ(GetPixel(out, 1, 0), Representable(0xFF102030u, bpp));
    Surface converted = MonochromeToColor(mono, 0xFF102030u, 0xFFA0B0C0u, bpp);
    EXPECT_EQ(Pixels(converted), Pixels(out));
  }
  // 1 bit onto 1 bit of the same palette keeps the bits, also at offsets that cross bytes.
  std::mt19937 rng(1);
  Surface bits = MakeRandom(30, 2, 1, rng), copy = Make(30, 2, 1);
  BitBlt(copy, 5, 0, 25, 2, &bits, 3, 0, rop::SrcCopy, context);
  for (int x = 5; x < 30; ++x) ASSERT_EQ(GetPixel(copy, x, 1), GetPixel(bits, x - 2, 1)) << x;
  EXPECT_THROW(MonochromeToColor(colour, kBlack, kWhite), vcl::EInvalidGraphic);
}

TEST(Raster, OneBitSurfacesGoByTheirPaletteUnlessMonochrome) {
  // Bits 0 and 1 side by side, once as a red and green picture, once as a monochrome bitmap.
  const Pixel red = 0xFFFF0000u, green = 0xFF00FF00u;
  Surface picture = Make(2, 1, 1);
  picture.Palette = {red, green};
  picture.Data[0] = 0x40;
  Surface mono = picture;
  mono.Palette = {kBlack, kWhite};
  mono.Monochrome = true;
  RasterContext context;
  context.TextColor = green;
  context.BackColor = red;
  // Each operation leaves bit 0 at x = 0 and bit 1 at x = Right.
  struct Operation {
    const char* Name;
    std::function<void(Surface&, const Surface&)> Run;
    int Right;
  };
  const Operation operations[] = {
      {"BitBlt", [&](Surface& d, const Surface& s) { BitBlt(d, 0, 0, 2, 1, &s, 0, 0, rop::SrcCopy, context); }, 1},
      {"StretchBlt",
       [&](Surface& d, const Surface& s) { StretchBlt(d, 0, 0, 4, 1, s, 0, 0, 2, 1, rop::SrcCopy, context); }, 2},
      {"pattern",
       [&](Surface& d, const Surface& s) {
         RasterContext withPattern = context;
         withPattern.Brush.Pattern = &s;
         PatBlt(d, {0, 0, 4, 1}, rop::PatCopy, withPattern);
       },
       1},
  };
  struct Target {
    const char* Name;
    Surface Dst;
  };
  std::vector<Target> targets = {{"24 bits", Make(4, 1, 24)}, {"32 bits", Make(4, 1, 32)}, {"8 bits", Make(4, 1, 8)},
                                 {"1 bit, green and red", Make(4, 1, 1)}, {"monochrome", Make(4, 1, 1)}};
  targets[2].Dst.Palette[1] = red;
  targets[2].Dst.Palette[2] = green;
  targets[3].Dst.Palette = {green, red};
  targets[4].Dst.Monochrome = true;
  for (const Operation& operation : operations)
    for (const Target& target : targets) {
      SCOPED_TRACE(::testing::Message() << operation.Name << " onto " << target.Name);
      const bool toMono = target.Dst.Monochrome;
      if (toMono && std::string(operation.Name) == "pattern") continue;  // brushes take the nearest of black and white
      // Onto a monochrome bitmap the picture's green is the background colour: a 1 bit.
      context.BackColor = toMono ? green : red;
      Surface fromPicture = target.Dst, fromMono = target.Dst;
      operation.Run(fromPicture, picture);
      operation.Run(fromMono, mono);
      const std::vector<Pixel> pictureShows = toMono ? std::vector{kBlack, kWhite} : std::vector{red, green};
      const std::vector<Pixel> monoShows = toMono ? std::vector{kBlack, kWhite} : std::vector{green, red};
      const int right = operation.Right;
      EXPECT_EQ((std::vector{GetPixel(fromPicture, 0, 0), GetPixel(fromPicture, right, 0)}), pictureShows);
      EXPECT_EQ((std::vector{GetPixel(fromMono, 0, 0), GetPixel(fromMono, right, 0)}), monoShows);
    }
  // Keyed and masked copies read the picture by its palette; a mask that is not monochrome
  // is transparent where it is white, whatever its bits.
  Surface keyed = Make(2, 1, 32), masked = Make(2, 1, 32);
  CopyColorKeyed(keyed, 0, 0, 2, 1, picture, 0, 0, 0xFF0000FFu);
  EXPECT_EQ(Pixels(keyed), (std::vector{red, green}));
  Surface mask = Make(2, 1, 1);
  mask.Palette = {kWhite, kBlack};
  mask.Data[0] = 0x40;
  CopyThroughMask(masked, 0, 0, 2, 1, picture, 0, 0, mask, 0, 0);
  EXPECT_EQ(Pixels(masked), (std::vector{kBlack, green}));
}

TEST(Raster, FocusRectangleInvertsAlternatePixelsAndTwiceRestores) {
  const Rect rects[] = {{2, 3, 10, 9}, {0, 0, 1, 1}, {4, 4, 5, 12}, {1, 6, 15, 7}, {-3, -3, 5, 5}, {10, 10, 30, 30}};
  const Rect clipRect{0, 0, 12, 8};
  const Region clip(clipRect);
  std::mt19937 rng(13);
  for (int bpp : kFormats)
    for (const Rect& r : rects)
      for (bool clipped : {false, true}) {
        SCOPED_TRACE(::testing::Message() << bpp << " bits, rect " << r.Left << "," << r.Top << (clipped ? " clipped" : ""));
        Surface s = MakeRandom(16, 14, bpp, rng);
        const Surface before = s;
        InvertFocusRect(s, r, clipped ? &clip : nullptr);
        for (int y = 0; y < 14; ++y)
          for (int x = 0; x < 16; ++x) {
            bool border = InRect(r, x, y) && (x == r.Left || x == r.Right - 1 || y == r.Top || y == r.Bottom - 1);
            bool inverted = border && (x + y) % 2 == 0 && (!clipped || InRect(clipRect, x, y));
            ASSERT_EQ(GetPixel(s, x, y) != GetPixel(before, x, y), inverted) << x << "," << y;
          }
        InvertFocusRect(s, r, clipped ? &clip : nullptr);
        EXPECT_EQ(s.Data, before.Data);
      }
}

TEST(Raster, OverlappingBlitOnOneSurface) {
  struct Shift {
    int dx, dy;
  };
  const Rect bands[] = {{0, 0, 24, 5}, {3, 5, 12, 9}, {0, 12, 24, 18}};
  const Region clip = Region::FromRects(bands);
  std::mt19937 rng(17);
  for (int bpp : {4, 32})
    for (const Region* region : {static_cast<const Region*>(nullptr), &clip})
      for (Shift shift : {Shift{3, 2}, Shift{-3, -2}, Shift{0, 1}, Shift{1, 0}, Shift{-1, 5}}) {
        SCOPED_TRACE(::testing::Message() << bpp << " bits, shift " << shift.dx << "," << shift.dy);
        Surface s = MakeRandom(24, 18, bpp, rng);
        const Surface before = s;
        BitBlt(s, 2 + shift.dx, 2 + shift.dy, 18, 13, &s, 2, 2, rop::SrcCopy, {}, region);
        for (int y = 0; y < 18; ++y)
          for (int x = 0; x < 24; ++x) {
            int sx = x - shift.dx, sy = y - shift.dy;
            bool copied = InRect({2, 2, 20, 15}, sx, sy) && (!region || region->Contains(x, y));
            ASSERT_EQ(GetPixel(s, x, y), GetPixel(before, copied ? sx : x, copied ? sy : y)) << x << "," << y;
          }
      }
}

TEST(Raster, StretchIsNearestNeighbourAndMirrors) {
  Surface src = Make(4, 3, 32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) SetPixel(src, x, y, 0xFF000000u | uint32_t(y * 16 + x + 1));
  struct Case {
    int x, y, w, h, sx, sy, sw, sh;
    int (*column)(int);  // source column of destination column
    int (*row)(int);
  };
  const Case cases[] = {
      {0, 0, 8, 6, 0, 0, 4, 3, [](int x) { return x / 2; }, [](int y) { return y / 2; }},
      {8, 0, -8, 6, 0, 0, 4, 3, [](int x) { return 3 - x / 2; }, [](int y) { return y / 2; }},
      {0, 6, 8, -6, 0, 0, 4, 3, [](int x) { return x / 2; }, [](int y) { return 2 - y / 2; }},
      {0, 0, 8, 3, 4, 0, -4, 3, [](int x) { return 3 - x / 2; }, [](int y) { return y; }},
      {0, 0, 2, 3, 0, 0, 4, 3, [](int x) { return x * 2 + 1; }, [](int y) { return y; }},
  };
  for (const Case& c : cases) {
    Surface dst = Make(8, 6, 32);
    StretchBlt(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh, rop::SrcCopy, {});
    const int w = std::abs(c.w), h = std::abs(c.h);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        Pixel expected = x < w && y < h ? GetPixel(src, c.column(x), c.row(y)) : 0xFF000000u;
        ASSERT_EQ(GetPixel(dst, x, y), expected) << c.w << "x" << c.h << " at " << x << "," << y;
      }
  }
  // A source rectangle partly outside the source leaves those destination pixels alone.
  Surface dst = Make(8, 2, 32);
  FillRect(dst, {0, 0, 8, 2}, kWhite);
  StretchBlt(dst, 0, 0, 8, 2, src, -2, 0, 4, 1, rop::SrcCopy, {});
  EXPECT_EQ(GetPixel(dst, 3, 0), kWhite);
  EXPECT_EQ(GetPixel(dst, 4, 0), GetPixel(src, 0, 0));
  EXPECT_EQ(GetPixel(dst, 7, 1), GetPixel(src, 1, 0));
  // Stretching a surface onto itself reads the original pixels.
  Surface self = src;
  StretchBlt(self, 0, 0, 4, 3, self, 0, 0, 2, 1, rop::SrcCopy, {});
  EXPECT_EQ(GetPixel(self, 3, 2), GetPixel(src, 1, 0));
}

TEST(Raster, KeyedAlphaAndMaskedCopies) {
  std::mt19937 rng(19);
  const Pixel key = 0xFF008080u;
  for (int dstBpp : {24, 32})
    for (int srcBpp : {8, 32}) {
      SCOPED_TRACE(::testing::Message() << srcBpp << " onto " << dstBpp);
      Surface src = MakeRandom(9, 4, srcBpp, rng), dst = MakeRandom(9, 4, dstBpp, rng);
      if (srcBpp == 8) src.Palette[7] = key;
      for (int x = 0; x < 9; x += 2) SetPixel(src, x, 1, key);
      const Surface before = dst;
      CopyColorKeyed(dst, 0, 0, 9, 4, src, 0, 0, key);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x) {
          Pixel s = GetPixel(src, x, y);
          ASSERT_EQ(GetPixel(dst, x, y), s == key ? GetPixel(before, x, y) : Representable(s, dstBpp));
        }
    }
  // Constant alpha: exact rounding for every alpha.
  Surface src = Make(1, 1, 32), dst = Make(1, 1, 32);
  for (int a = 0; a < 256; ++a)
    for (uint32_t s : {0u, 1u, 128u, 200u, 255u})
      for (uint32_t d : {0u, 77u, 255u}) {
        src.Row32(0)[0] = 0xFF000000u | s;
        dst.Row32(0)[0] = 0xFF000000u | (d << 8);
        BlendConstantAlpha(dst, 0, 0, 1, 1, src, 0, 0, uint8_t(a));
        const uint32_t blue = uint32_t(std::lround((s * a + 0.0 * (255 - a)) / 255.0));
        const uint32_t green = uint32_t(std::lround((0.0 * a + d * (255 - a)) / 255.0));
        ASSERT_EQ(dst.Row32(0)[0], 0xFF000000u | (green << 8) | blue) << a << " " << s << " " << d;
      }
  Surface grey = Make(2, 1, 8), light = Make(2, 1, 8);
  FillRect(light, {0, 0, 2, 1}, kWhite);
  BlendConstantAlpha(grey, 0, 0, 2, 1, light, 0, 0, 128);
  EXPECT_EQ(GetPixel(grey, 1, 0), 0xFF808080u);
  // Through a mask: source where the mask is black, destination where it is white, offset mask origin.
  Surface mask = Make(6, 1, 1), image = Make(4, 1, 32), target = Make(5, 1, 32);
  for (int x : {1, 3}) SetPixel(mask, x, 0, kWhite);
  FillRect(image, {0, 0, 4, 1}, 0xFF123456u);
  FillRect(target, {0, 0, 5, 1}, kWhite);
  CopyThroughMask(target, 1, 0, 4, 1, image, 0, 0, mask, 2, 0);
  const std::vector<Pixel> masked = {kWhite, 0xFF123456u, kWhite, 0xFF123456u, 0xFF123456u};
  EXPECT_EQ(Pixels(target), masked);
}

TEST(Lines, LineToLeavesOutTheEndPoint) {
  struct Case {
    Point from, to;
    std::vector<std::pair<int, int>> pixels;
  };
  const Case cases[] = {
      {{2, 3}, {7, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
      {{7, 3}, {2, 3}, {{7, 3}, {6, 3}, {5, 3}, {4, 3}, {3, 3}}},
      {{1, 1}, {1, 4}, {{1, 1}, {1, 2}, {1, 3}}},
      {{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {{0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
      {{5, 5}, {5, 5}, {}},
      {{-4, 2}, {3, 2}, {{0, 2}, {1, 2}, {2, 2}}},
  };
  for (const Case& c : cases) {
    Surface s = Make(9, 7, 32);
    DrawLine(s, c.from, c.to, Pen{kWhite}, PenMix::CopyPen);
    std::vector<std::pair<int, int>> drawn;
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 9; ++x)
        if (GetPixel(s, x, y) == kWhite) drawn.push_back({x, y});
    std::vector<std::pair<int, int>> expected = c.pixels;
    std::sort(expected.begin(), expected.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    EXPECT_EQ(drawn, expected) << c.from.X << "," << c.from.Y << " to " << c.to.X << "," << c.to.Y;
  }
}

TEST(Lines, XorAndNotDrawnTwiceRestore) {
  std::mt19937 rng(23);
  const Point path[] = {{1, 1}, {14, 3}, {14, 11}, {1, 1}, {-5, 9}};
  const Region clip(Rect{0, 2, 16, 12});
  for (int bpp : kFormats)
    for (int width : {1, 3, 4})
      for (PenMix mix : {PenMix::XorPen, PenMix::Not}) {
        SCOPED_TRACE(::testing::Message() << bpp << " bits, width " << width);
        Surface s = MakeRandom(16, 13, bpp, rng);
        const Surface before = s;
        const Pen pen{0xFF3366CCu, width};
        for (int pass = 0; pass < 2; ++pass) {
          DrawPolyline(s, path, pen, mix);
          DrawRectOutline(s, {2, 2, 12, 9}, pen, mix, &clip);
          DrawLine(s, {15, 0}, {0, 12}, pen, mix);
        }
        EXPECT_EQ(s.Data, before.Data);
      }
  // An XOR outline toggles every border pixel once, corners included.
  Surface s = Make(8, 6, 32);
  DrawRectOutline(s, {1, 1, 7, 5}, Pen{kWhite}, PenMix::XorPen);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      bool border = InRect({1, 1, 7, 5}, x, y) && (x == 1 || x == 6 || y == 1 || y == 4);
      ASSERT_EQ(GetPixel(s, x, y), border ? kWhite : kBlack) << x << "," << y;
    }
}

TEST(Lines, WidePensStylesAndClip) {
  auto lit = [](const Surface& s) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < s.Height; ++y)
      for (int x = 0; x < s.Width; ++x)
        if (GetPixel(s, x, y) != kBlack) out.push_back({x, y});
    return out;
  };
  auto block = [](int left, int top, int right, int bottom) {
    std::vector<std::pair<int, int>> out;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) out.push_back({x, y});
    return out;
  };
  Surface s = Make(12, 10, 32);
  DrawLine(s, {2, 5}, {8, 5}, Pen{kWhite, 3}, PenMix::CopyPen);
  EXPECT_EQ(lit(s), block(1, 4, 9, 7));  // squares around x = 2..7 reach one pixel each way
  s = Make(12, 10, 32);
  DrawLine(s, {2, 5}, {2, 8}, Pen{kWhite, 4}, PenMix::CopyPen);
  EXPECT_EQ(lit(s), block(1, 4, 5, 10));  // rows 5..7 widened to 4..9, columns 1..4
  s = Make(20, 1, 32);
  DrawLine(s, {0, 0}, {20, 0}, Pen{kWhite, 1, PenStyle::Dot}, PenMix::CopyPen);
  for (int x = 0; x < 20; ++x) EXPECT_EQ(GetPixel(s, x, 0) == kWhite, x % 6 < 3) << x;
  s = Make(20, 1, 32);
  DrawLine(s, {0, 0}, {20, 0}, Pen{kWhite, 1, PenStyle::Null}, PenMix::CopyPen);
  EXPECT_TRUE(lit(s).empty());
  s = Make(12, 10, 32);
  const Region clip(Rect{0, 0, 4, 10});
  DrawLine(s, {0, 2}, {12, 2}, Pen{kWhite}, PenMix::CopyPen, &clip);
  DrawLine(s, {0, 6}, {12, 6}, Pen{kWhite, 3}, PenMix::CopyPen, &clip);
  std::vector<std::pair<int, int>> expected = block(0, 2, 4, 3);
  for (auto p : block(0, 5, 4, 8)) expected.push_back(p);
  EXPECT_EQ(lit(s), expected);
}

TEST(Lines, FrameRectUsesTheBrush) {
  Surface s = Make(6, 5, 32);
  RasterContext context;
  context.Brush.Color = kWhite;
  FrameRect(s, {1, 1, 5, 5}, context);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      bool border = InRect({1, 1, 5, 5}, x, y) && (x == 1 || x == 4 || y == 1 || y == 4);
      ASSERT_EQ(GetPixel(s, x, y), border ? kWhite : kBlack) << x << "," << y;
    }
}

TEST(PixelFormat, ResizeKeepsWhatFitsAndFillsTheRest) {
  std::mt19937 rng(29);
  for (int bpp : kFormats) {
    SCOPED_TRACE(bpp);
    Surface s = MakeRandom(13, 3, bpp, rng);
    const Surface before = s;
    const Pixel fill = Representable(kWhite, bpp);
    Resize(s, 9, 5, kWhite);
    ASSERT_EQ(s.Width, 9);
    ASSERT_EQ(s.Height, 5);
    EXPECT_EQ(s.BitsPerPixel, bpp);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 9; ++x) ASSERT_EQ(GetPixel(s, x, y), y < 3 ? GetPixel(before, x, y) : fill) << x << "," << y;
    Resize(s, 15, 2, kWhite);
    EXPECT_EQ(GetPixel(s, 8, 1), GetPixel(before, 8, 1));
    EXPECT_EQ(GetPixel(s, 9, 1), fill);
    Resize(s, -4, 2, kWhite);
    EXPECT_TRUE(s.Empty());
  }
}

TEST(PixelFormat, ConvertsThroughColours) {
  std::mt19937 rng(31);
  Surface original = MakeRandom(7, 3, 32, rng);
  for (int bpp : {16, 24, 8, 4, 1}) {
    SCOPED_TRACE(bpp);
    Surface narrow = ConvertFormat(original, bpp);
    Surface wide = ConvertFormat(narrow, 32);
    EXPECT_EQ(narrow.BitsPerPixel, bpp);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 7; ++x) {
        ASSERT_EQ(GetPixel(narrow, x, y), Representable(GetPixel(original, x, y), bpp));
        ASSERT_EQ(GetPixel(wide, x, y), GetPixel(narrow, x, y));
      }
  }
  EXPECT_EQ(ConvertFormat(original, 24, {}).Palette.size(), 0u);
  const Pixel palette[] = {0xFFFF0000u, 0xFF0000FFu};
  Surface indexed = ConvertFormat(original, 4, palette);
  EXPECT_EQ(indexed.Palette.size(), 16u);
  EXPECT_TRUE(GetPixel(indexed, 0, 0) == palette[0] || GetPixel(indexed, 0, 0) == palette[1] ||
              GetPixel(indexed, 0, 0) == kBlack);
  std::vector<Pixel> tooMany(3, kWhite);
  EXPECT_THROW(ConvertFormat(original, 1, tooMany), vcl::EInvalidGraphic);
  EXPECT_THROW(ConvertFormat(original, 7), vcl::EInvalidGraphic);
}

TEST(Raster, BadInputRaisesAndLeavesTheSurface) {
  std::mt19937 rng(37);
  Surface dst = MakeRandom(5, 5, 32, rng);
  const Surface before = dst;
  Surface odd = Make(4, 4, 8);
  odd.BitsPerPixel = 7;
  Surface shortData = Make(4, 4, 32);
  shortData.Data.resize(20);
  RasterContext badBrush;
  badBrush.Brush.Pattern = &shortData;
  EXPECT_THROW(BitBlt(dst, 0, 0, 5, 5, nullptr, 0, 0, rop::SrcCopy, {}), vcl::EInvalidGraphicOperation);
  EXPECT_THROW(PatBlt(dst, {0, 0, 5, 5}, rop::SrcAnd, {}), vcl::EInvalidGraphicOperation);
  EXPECT_THROW(BitBlt(dst, 0, 0, 5, 5, &odd, 0, 0, rop::SrcCopy, {}), vcl::EInvalidGraphic);
  EXPECT_THROW(BitBlt(odd, 0, 0, 5, 5, &dst, 0, 0, rop::SrcCopy, {}), vcl::EInvalidGraphic);
  EXPECT_THROW(CopyColorKeyed(dst, 0, 0, 5, 5, shortData, 0, 0, kBlack), vcl::EInvalidGraphic);
  EXPECT_THROW(PatBlt(dst, {0, 0, 5, 5}, rop::PatCopy, badBrush), vcl::EInvalidGraphic);
  EXPECT_THROW(DrawLine(odd, {0, 0}, {3, 3}, Pen{}, PenMix::CopyPen), vcl::EInvalidGraphic);
  EXPECT_EQ(dst.Data, before.Data);
  // Sizes and positions far outside draw nothing and do not overflow.
  BitBlt(dst, INT_MAX - 1, INT_MIN, INT_MAX, INT_MAX, &dst, INT_MIN, 0, rop::SrcCopy, {});
  StretchBlt(dst, INT_MIN, 0, INT_MAX, 5, before, 0, 0, INT_MIN, 5, rop::SrcCopy, {});
  DrawLine(dst, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, Pen{kWhite, 1000}, PenMix::XorPen);
  DrawLine(dst, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, Pen{kWhite, 1000}, PenMix::XorPen);
  FillRect(dst, {INT_MIN, INT_MIN, INT_MIN + 1, INT_MAX}, kWhite);
  EXPECT_EQ(dst.Data, before.Data);
}

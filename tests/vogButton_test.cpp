// The glyph engine of the button: shared image lists per cell size, slot bookkeeping, the
// cache's lifetime, and the renderer's state images, layout and pixel tests.
#include <gtest/gtest.h>

#include "support/PixelAssert.h"
#include "vcl/Windows.h"
#include "vogButton.h"

using namespace vcl;
using namespace vog;
using vcl::test::PixelIs;
using raster::RgbToPixel;

namespace {

raster::Pixel Px(TColor c) { return RgbToPixel(uint32_t(ColorToRGB(c))); }

// A strip of `cells` square cells of `size` pixels, cell k filled with kCellColors[k].
const TColor kCellColors[] = {clRed, clGreen, clBlue, clNavy, clPurple, clTeal};

std::unique_ptr<TBitmap> Strip(int cells, int size, int height = -1) {
  auto b = std::make_unique<TBitmap>();
  b->SetPixelFormat(TPixelFormat::pf24bit);
  b->SetSize(cells * size, height < 0 ? size : height);
  for (int k = 0; k < cells; ++k) {
    b->Canvas()->Brush()->SetColor(kCellColors[k % 6]);
    b->Canvas()->FillRect(Bounds(k * size, 0, size, b->Height()));
  }
  return b;
}

// Which cell an image was made of: the colour of its centre pixel.
int CellOf(TButtonGlyph& glyph, TButtonState state) {
  int index = glyph.BuildStateImage(state, false);
  const raster::Surface& image = glyph.ImageList()->Image(index);
  TColor c = TColor(raster::PixelToRgb(raster::GetPixel(image, image.Width / 2, image.Height / 2)));
  for (int k = 0; k < 6; ++k)
    if (c == kCellColors[k]) return k;
  return -1;
}

TEST(GlyphListTest, SlotsAreReusedWithoutShifting) {
  TGlyphList list(4, 4);
  auto image = Strip(1, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list.AddImage(image.get(), clNone), i);
  list.FreeSlot(1);
  list.FreeSlot(1);  // a free slot is given back only once
  EXPECT_EQ(list.ImageCount(), 3);
  EXPECT_EQ(list.AddImage(image.get(), clNone), 1);
  EXPECT_EQ(list.Count(), 4);  // the image list never shrank
  EXPECT_EQ(list.AddImage(image.get(), clNone), 4);
}

TEST(GlyphCacheTest, OneListPerCellSizeSharedByRenderersAndFreedWithTheLast) {
  ASSERT_EQ(SharedGlyphCache, nullptr);
  auto a = std::make_unique<TButtonGlyph>();
  auto b = std::make_unique<TButtonGlyph>();
  auto c = std::make_unique<TButtonGlyph>();
  ASSERT_NE(SharedGlyphCache, nullptr);
  a->AssignSource(Strip(1, 16).get());
  b->AssignSource(Strip(2, 16).get());
  c->AssignSource(Strip(1, 20).get());
  for (auto* g : {a.get(), b.get(), c.get()}) g->BuildStateImage(TButtonState::bsUp, true);
  EXPECT_EQ(a->ImageList(), b->ImageList());
  EXPECT_NE(a->ImageList(), c->ImageList());
  TGlyphList* shared = a->ImageList();
  a->DropImages();  // the list still holds b's image, so it stays
  EXPECT_EQ(SharedGlyphCache->ListForSize(16, 16), shared);
  b.reset();
  c.reset();
  // No list is left, so the cache went with c although a lives; a makes it again on demand.
  EXPECT_EQ(SharedGlyphCache, nullptr);
  a->BuildStateImage(TButtonState::bsUp, true);
  ASSERT_NE(SharedGlyphCache, nullptr);
  a.reset();
  EXPECT_EQ(SharedGlyphCache, nullptr);
  TButtonGlyph fresh;
  EXPECT_NE(SharedGlyphCache, nullptr);
}

TEST(ButtonGlyphTest, StatesTakeTheirCells) {
  struct Case {
    int Cells;
    int RolloverIndex;
    int Up, Disabled, Down, Exclusive, Rollover;
  };
  // -1: the synthesised disabled image (no cell of the strip).
  const Case cases[] = {
      {1, 5, 0, -1, 0, 0, 0}, {2, 5, 0, 1, 0, 0, 0}, {3, 5, 0, 1, 2, 0, 2}, {4, 5, 0, 1, 2, 3, 2},
      {5, 5, 0, 1, 2, 3, 4},  {5, 1, 0, 1, 2, 3, 0}, {3, 2, 0, 1, 2, 0, 1}, {4, 0, 0, 1, 2, 3, 2},
      {2, 9, 0, 1, 0, 0, 0},  {5, 200, 0, 1, 2, 3, 2},
  };
  for (const Case& c : cases) {
    TButtonGlyph glyph;
    glyph.AssignSource(Strip(c.Cells, 8).get());
    glyph.FRolloverIndex = TNumGlyphs(c.RolloverIndex);
    ASSERT_EQ(glyph.NumGlyphs(), c.Cells);
    SCOPED_TRACE("cells " + std::to_string(c.Cells) + ", rollover index " + std::to_string(c.RolloverIndex));
    EXPECT_EQ(CellOf(glyph, TButtonState::bsUp), c.Up);
    EXPECT_EQ(CellOf(glyph, TButtonState::bsDisabled), c.Disabled);
    EXPECT_EQ(CellOf(glyph, TButtonState::bsDown), c.Down);
    EXPECT_EQ(CellOf(glyph, TButtonState::bsExclusive), c.Exclusive);
    EXPECT_EQ(CellOf(glyph, TButtonState::bsRollover), c.Rollover);
  }
}

TEST(ButtonGlyphTest, TheStripShapeSetsTheCellCount) {
  const std::tuple<int, int, int> cases[] = {{64, 16, 4}, {96, 16, 1}, {80, 16, 5}, {50, 16, 3}};
  for (auto [w, h, expected] : cases) {
    TButtonGlyph glyph;
    glyph.ChangeNumGlyphs(3);
    TBitmap strip;
    strip.SetSize(w, h);
    glyph.AssignSource(&strip);
    EXPECT_EQ(glyph.NumGlyphs(), expected) << w << "x" << h;
  }
  TButtonGlyph glyph;
  glyph.ChangeNumGlyphs(0);  // ignored
  EXPECT_EQ(glyph.NumGlyphs(), 1);
}

TEST(ButtonGlyphTest, ChangesAreAnnouncedAndDropTheImages) {
  TButtonGlyph glyph;
  int changes = 0;
  glyph.FOnChange = [&](TObject*) { ++changes; };
  glyph.AssignSource(Strip(2, 8).get());
  glyph.BuildStateImage(TButtonState::bsUp, true);
  EXPECT_NE(glyph.StateImage(0), -1);
  int before = changes;
  glyph.Source()->Canvas()->SetPixel(0, 0, clWhite);  // a change of the strip in place
  EXPECT_GT(changes, before);
  EXPECT_EQ(glyph.StateImage(0), -1);
  EXPECT_EQ(glyph.ImageList(), nullptr);
  EXPECT_EQ(glyph.NumGlyphs(), 2);  // not derived again from the shape
}

// Lays out on a canvas of a 32-bit bitmap.
struct Layout {
  TPoint Glyph;
  TRect Text;
};

Layout Arrange(TButtonGlyph& glyph, const std::string& caption, TButtonLayout layout, int margin, int spacing,
               TRect client) {
  TBitmap canvasOwner;
  canvasOwner.SetSize(200, 200);
  Layout out;
  glyph.ArrangeContent(canvasOwner.Canvas(), client, 0, caption, layout, margin, spacing, out.Glyph, out.Text);
  return out;
}

TEST(ButtonGlyphTest, LayoutPlacesGlyphAndCaption) {
  TBitmap measure;
  measure.SetSize(1, 1);
  int textWidth = measure.Canvas()->TextWidth("Go");
  TButtonGlyph glyph;
  glyph.AssignSource(Strip(1, 16).get());
  TButtonGlyph empty;
  struct Case {
    TButtonGlyph* Glyph;
    const char* Caption;
    TButtonLayout Kind;
    int Margin, Spacing;
    TRect Client;
    TPoint GlyphPos;
    TPoint TextPos;
  };
  const Case cases[] = {
      // The 60-pixel example: margin and spacing both (60 - 29) div 3 = 10.
      {&glyph, "Go", TButtonLayout::blGlyphTop, -1, -1, Rect(0, 0, 60, 60), {22, 10}, {(60 - textWidth + 1) / 2, 36}},
      // Glyph only: spacing becomes 0 first, so the glyph is centred, not placed at a third.
      {&glyph, "", TButtonLayout::blGlyphLeft, -1, -1, Rect(0, 0, 60, 30), {22, 7}, {0, 0}},
      {&glyph, "", TButtonLayout::blGlyphLeft, -1, 4, Rect(0, 0, 60, 30), {22, 7}, {0, 0}},
      // Caption only, spacing 4: spacing becomes 0 and the text is centred both ways.
      {&empty, "Go", TButtonLayout::blGlyphLeft, -1, 4, Rect(0, 0, 60, 30), {(60 - textWidth + 1) / 2, 15}, {(60 - textWidth + 1) / 2, 9}},
      // Margin 2 from the right, the text centred in the rest.
      {&glyph, "Go", TButtonLayout::blGlyphRight, 2, -1, Rect(0, 0, 100, 30),
       {82, 7}, {82 - (100 - 18 - textWidth) / 2 - textWidth, 9}},
      {&glyph, "Go", TButtonLayout::blGlyphBottom, 3, 2, Rect(5, 5, 65, 65), {27, 46}, {5 + (60 - textWidth + 1) / 2, 5 + 60 - 3 - 16 - 2 - 13}},
  };
  for (const Case& c : cases) {
    Layout l = Arrange(*c.Glyph, c.Caption, c.Kind, c.Margin, c.Spacing, c.Client);
    SCOPED_TRACE(std::string(c.Caption) + " layout " + std::to_string(int(c.Kind)));
    EXPECT_EQ(l.Glyph, c.GlyphPos);
    if (*c.Caption) {
      EXPECT_EQ(l.Text.TopLeft(), c.TextPos);
    }
    EXPECT_EQ(c.Glyph->GlyphOrigin(), c.GlyphPos);
  }
}

TEST(ButtonGlyphTest, DisabledOneCellGlyphIsEmbossed) {
  auto strip = std::make_unique<TBitmap>();
  strip->SetSize(8, 8);
  strip->Canvas()->Brush()->SetColor(clWhite);
  strip->Canvas()->FillRect(Rect(0, 0, 8, 8));
  strip->Canvas()->SetPixel(2, 2, clBlack);
  TButtonGlyph glyph;
  glyph.AssignSource(strip.get());
  TBitmap target;
  target.SetSize(10, 10);
  target.Canvas()->Brush()->SetColor(clLime);
  target.Canvas()->FillRect(Rect(0, 0, 10, 10));
  glyph.PaintGlyph(target.Canvas(), Point(1, 1), TButtonState::bsDisabled, true);
  const raster::Surface& s = target.Surface();
  EXPECT_TRUE(PixelIs(s, 1 + 2, 1 + 2, Px(clBtnShadow)));
  EXPECT_TRUE(PixelIs(s, 1 + 3, 1 + 3, Px(clBtnHighlight)));
  EXPECT_TRUE(PixelIs(s, 1 + 5, 1 + 5, Px(clLime)));  // clBtnFace is masked: the background shows
}

TEST(ButtonGlyphTest, YellowIsMaskedEvenWhenNotTransparent) {
  auto strip = Strip(1, 4);
  strip->Canvas()->SetPixel(1, 1, clYellow);
  TButtonGlyph glyph;
  glyph.ChangeTransparent(false);
  glyph.AssignSource(strip.get());
  TBitmap target;
  target.SetSize(6, 6);
  target.Canvas()->Brush()->SetColor(clLime);
  target.Canvas()->FillRect(Rect(0, 0, 6, 6));
  glyph.PaintGlyph(target.Canvas(), Point(0, 0), TButtonState::bsUp, false);
  EXPECT_TRUE(PixelIs(target.Surface(), 1, 1, Px(clBtnFace)));  // masked, filled with the face colour
  EXPECT_TRUE(PixelIs(target.Surface(), 2, 2, Px(clRed)));
  glyph.PaintGlyph(target.Canvas(), Point(0, 0), TButtonState::bsUp, true);
  EXPECT_TRUE(PixelIs(target.Surface(), 1, 1, Px(clBtnFace)));  // flat: the background (here the face) shows
}

TEST(ButtonGlyphTest, PixelTestsAtTheEdgesOfTheGlyph) {
  // A 2-cell strip 8 high; cell 0 has a mask-coloured pixel at (1, 1).
  auto strip = Strip(2, 8);
  strip->Canvas()->SetPixel(1, 1, clOlive);
  strip->SetTransparentColor(clOlive);
  TButtonGlyph glyph;
  glyph.AssignSource(strip.get());
  Arrange(glyph, "", TButtonLayout::blGlyphLeft, 10, 0, Rect(0, 0, 40, 20));  // glyph origin (10, 6)
  ASSERT_EQ(glyph.GlyphOrigin(), Point(10, 6));
  struct Case {
    int X, Y;
    bool Outside, Mask;
  };
  const Case cases[] = {
      {10 + 3, 6 + 3, false, false},  // an opaque pixel
      {10 + 1, 6 + 1, false, true},   // the mask colour
      {10 + 8, 6 + 3, false, false},  // an offset equal to the cell width still counts as inside
      {10 + 3, 6 + 8, true, false},   // equal to the strip height: inside the bounds, but no pixel to read
      {10 + 9, 6 + 3, true, true},    // right of the cell
      {10 + 3, 6 + 9, true, true},    // below the strip
      {10 - 1, 6 + 3, true, false},   // left of the glyph: the read fails, but no mask test
  };
  for (const Case& c : cases) {
    EXPECT_EQ(glyph.OutsideGlyph(c.X, c.Y), c.Outside) << c.X << "," << c.Y;
    EXPECT_EQ(glyph.OnMaskColor(c.X, c.Y), c.Mask) << c.X << "," << c.Y;
  }
  glyph.ChangeTransparent(false);
  EXPECT_FALSE(glyph.OutsideGlyph(10 + 9, 6 + 3));
  EXPECT_FALSE(glyph.OnMaskColor(10 + 1, 6 + 1));
}

TEST(ButtonGlyphTest, ManyRenderersInAnyOrder) {
  std::vector<std::unique_ptr<TButtonGlyph>> glyphs;
  for (int i = 0; i < 40; ++i) {
    glyphs.push_back(std::make_unique<TButtonGlyph>());
    glyphs.back()->AssignSource(Strip(1 + i % 5, 8 + i % 3).get());
    glyphs.back()->BuildStateImage(TButtonState(i % 5), i % 2 == 0);
  }
  for (size_t i = 0; i < glyphs.size(); i += 3) glyphs[i].reset();
  for (auto& g : glyphs)
    if (g) g->BuildStateImage(TButtonState::bsDown, true);
  glyphs.clear();
  EXPECT_EQ(SharedGlyphCache, nullptr);
}

}  // namespace

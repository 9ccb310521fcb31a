// The class library's graphics: colours, frames and edges, block transfers, text, bitmaps,
// pictures and image lists, checked by the pixels they leave; pictures of form files written
// back as they were read, and the budget of pixels that reading them keeps to.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/WindowManager.h"
#include "support/DesktopFixture.h"
#include "support/PixelAssert.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/ImgList.h"
#include "vcl/Windows.h"

using namespace vcl;
using vcl::test::PixelIs;
using raster::RgbToPixel;

namespace {

raster::Pixel Px(TColor c) { return RgbToPixel(uint32_t(ColorToRGB(c))); }

// A 32-bit bitmap filled with one colour.
std::unique_ptr<TBitmap> Filled(int w, int h, TColor color) {
  auto b = std::make_unique<TBitmap>();
  b->SetPixelFormat(TPixelFormat::pf32bit);
  b->SetSize(w, h);
  b->Canvas()->Brush()->SetColor(color);
  b->Canvas()->FillRect(Rect(0, 0, w, h));
  return b;
}

TEST(ColorTest, SystemColoursResolveThroughTheScheme) {
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0);
  EXPECT_EQ(ColorToRGB(cl3DLight), 0xDFDFDF);
  EXPECT_EQ(ColorToRGB(clHighlight), 0x800000);
  EXPECT_EQ(ColorToRGB(clLime), clLime);
  TColorScheme scheme = TColorScheme::Classic();
  scheme.Colors[COLOR_BTNFACE] = 0x123456;
  int heard = 0;
  SetColorSchemeListener([&] { ++heard; });
  SetColorScheme(scheme);
  EXPECT_EQ(ColorToRGB(clBtnFace), 0x123456);
  SetColorScheme(TColorScheme::Classic());
  SetColorSchemeListener(nullptr);
  EXPECT_EQ(heard, 2);
  int64_t v = 0;
  std::string name;
  EXPECT_TRUE(IdentToColor("CLBTNFACE", v));
  EXPECT_EQ(v, clBtnFace);
  EXPECT_TRUE(ColorToIdent(clOlive, name));
  EXPECT_EQ(name, "clOlive");
  EXPECT_FALSE(ColorToIdent(0x123456, name));
}

TEST(FrameTest, PushButtonFramesRaisedAndPushed) {
  struct Case {
    uint32_t State;
    TColor OuterTopLeft, InnerTopLeft, OuterBottomRight, InnerBottomRight;
  };
  const Case cases[] = {
      {DFCS_BUTTONPUSH, clBtnHighlight, cl3DLight, cl3DDkShadow, clBtnShadow},
      {DFCS_BUTTONPUSH | DFCS_PUSHED, clBtnShadow, cl3DDkShadow, clBtnHighlight, cl3DLight},
  };
  for (const Case& c : cases) {
    auto b = Filled(20, 10, clRed);
    TRect r = Rect(0, 0, 20, 10);
    ASSERT_TRUE(DrawFrameControl(b->Canvas()->Handle(), &r, DFC_BUTTON, c.State | DFCS_ADJUSTRECT));
    EXPECT_EQ(r, Rect(2, 2, 18, 8));
    const raster::Surface& s = b->Surface();
    EXPECT_TRUE(PixelIs(s, 5, 0, Px(c.OuterTopLeft)));
    EXPECT_TRUE(PixelIs(s, 0, 5, Px(c.OuterTopLeft)));
    EXPECT_TRUE(PixelIs(s, 5, 1, Px(c.InnerTopLeft)));
    EXPECT_TRUE(PixelIs(s, 5, 9, Px(c.OuterBottomRight)));
    EXPECT_TRUE(PixelIs(s, 19, 5, Px(c.OuterBottomRight)));
    EXPECT_TRUE(PixelIs(s, 19, 0, Px(c.OuterBottomRight)));  // top-right corner belongs to the right edge
    EXPECT_TRUE(PixelIs(s, 5, 8, Px(c.InnerBottomRight)));
    EXPECT_TRUE(PixelIs(s, 10, 5, Px(clBtnFace)));
  }
}

TEST(FrameTest, EdgeStylesAndFlags) {
  struct Case {
    uint32_t Edge;
    TColor TopLeft, BottomRight;
  };
  const Case cases[] = {
      {BDR_RAISEDOUTER, cl3DLight, cl3DDkShadow},
      {BDR_RAISEDINNER, clBtnHighlight, clBtnShadow},
      {BDR_SUNKENOUTER, clBtnShadow, clBtnHighlight},
      {BDR_SUNKENINNER, cl3DDkShadow, cl3DLight},
  };
  for (const Case& c : cases) {
    auto b = Filled(12, 12, clRed);
    TRect r = Rect(1, 1, 11, 11);
    DrawEdge(b->Canvas()->Handle(), &r, c.Edge, BF_RECT | BF_ADJUST);
    EXPECT_EQ(r, Rect(2, 2, 10, 10));
    EXPECT_TRUE(PixelIs(b->Surface(), 4, 1, Px(c.TopLeft)));
    EXPECT_TRUE(PixelIs(b->Surface(), 4, 10, Px(c.BottomRight)));
    EXPECT_TRUE(PixelIs(b->Surface(), 4, 4, Px(clRed)));  // no BF_MIDDLE: inside untouched
    EXPECT_TRUE(PixelIs(b->Surface(), 0, 0, Px(clRed)));
  }
  auto b = Filled(12, 12, clRed);
  TRect r = Rect(0, 0, 12, 12);
  DrawEdge(b->Canvas()->Handle(), &r, EDGE_SUNKEN, BF_TOP | BF_MIDDLE);
  EXPECT_TRUE(PixelIs(b->Surface(), 5, 0, Px(clBtnShadow)));
  EXPECT_TRUE(PixelIs(b->Surface(), 5, 1, Px(cl3DDkShadow)));
  EXPECT_TRUE(PixelIs(b->Surface(), 0, 5, Px(clBtnFace)));  // no left edge; the middle fills
}

TEST(FrameTest, FocusRectangleTwiceRestoresTheSurface) {
  auto b = Filled(16, 16, clTeal);
  b->Canvas()->SetPixel(3, 3, clYellow);
  raster::Surface before = b->Surface();
  b->Canvas()->Brush()->SetColor(clGray);
  b->Canvas()->DrawFocusRect(Rect(2, 2, 14, 14));
  EXPECT_FALSE(vcl::test::SurfacesEqual(b->Surface(), before));
  DrawFocusRect(b->Canvas()->Handle(), Rect(2, 2, 14, 14));
  EXPECT_TRUE(vcl::test::SurfacesEqual(b->Surface(), before));
}

// Drawing reaches the clip cut to the surface: no clip, one past the surface's edges, one inside it and an
// empty one; a surface that grows without a clip is drawn to its new edges.
TEST(ClipTest, DrawingStaysInTheClipCutToTheSurface) {
  struct Case {
    std::optional<TRect> Clip;
    TRect Drawn;
  };
  const Case cases[] = {{std::nullopt, Rect(0, 0, 8, 8)},
                        {Rect(-4, -4, 20, 3), Rect(0, 0, 8, 3)},
                        {Rect(2, 2, 5, 5), Rect(2, 2, 5, 5)},
                        {Rect(3, 3, 3, 3), Rect(0, 0, 0, 0)}};
  for (const Case& c : cases) {
    auto b = Filled(8, 8, clTeal);
    HDC dc = b->Canvas()->Handle();
    if (c.Clip) {
      HRGN rgn = CreateRectRgn(c.Clip->Left, c.Clip->Top, c.Clip->Right, c.Clip->Bottom);
      SelectClipRgn(dc, rgn);
      DeleteObject(rgn);
    }
    for (int size : {8, 12}) {
      if (size == 12 && c.Clip) break;
      if (size == 12) b->SetSize(12, 12);
      b->Canvas()->Brush()->SetColor(clRed);
      b->Canvas()->FillRect(Rect(-1, -1, 13, 13));
      const TRect drawn = size == 12 ? Rect(0, 0, 12, 12) : c.Drawn;
      if (c.Clip) SelectClipRgn(dc, nullptr);
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          ASSERT_EQ(b->Canvas()->Pixel(x, y), PtInRect(drawn, Point(x, y)) ? clRed : clTeal)
              << "clip " << (c.Clip ? c.Clip->Left : -99) << " at " << x << "," << y << " size " << size;
    }
  }
}

// A paint box in a panel on a shown form, and where a colour lies in the form's client area.
class ControlCanvasTest : public vcl::test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 200, 160);
    Form->SetColor(clWhite);
    Form->Show();
    Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBevelOuter(TPanelBevel::bvNone);
    Panel->SetBounds(10, 10, 100, 80);
    Box = new TPaintBox(Form);
    Box->SetParent(Panel);
    Box->SetBounds(5, 5, 20, 20);
    Application->ProcessMessages();
  }
  void TearDown() override {
    Form->Free();
    DesktopTest::TearDown();
  }
  // The rectangle of form client pixels in the colour; fails unless they fill it.
  TRect Where(TColor color) {
    TRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    int count = 0;
    const TRect client = Form->ClientRect();
    for (int y = 0; y < client.Bottom; ++y)
      for (int x = 0; x < client.Right; ++x)
        if (Form->Canvas()->Pixel(x, y) == ColorToRGB(color)) {
          box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
          ++count;
        }
    if (count == 0) return {};
    EXPECT_EQ(count, box.Width() * box.Height()) << "the colour does not fill its bounds";
    return box;
  }
  void Fill(TCanvas* canvas, TColor color, const TRect& rect = Rect(-100, -100, 300, 300)) {
    canvas->Brush()->SetColor(color);
    canvas->FillRect(rect);
  }
  TForm* Form = nullptr;
  TPanel* Panel = nullptr;
  TPaintBox* Box = nullptr;
};

// Outside a paint, each call clips to the control and its parents where they are then; a clip selected
// into the canvas's handle holds for the calls on the handle until the canvas draws again.
TEST_F(ControlCanvasTest, DrawingFollowsTheControlAndItsParentsBetweenCalls) {
  Fill(Box->Canvas(), clRed);
  EXPECT_EQ(Where(clRed), Rect(15, 15, 35, 35));
  Box->SetBounds(85, 65, 30, 30);  // half outside the panel
  Fill(Box->Canvas(), clLime);
  EXPECT_EQ(Where(clLime), Rect(95, 75, 110, 90));
  Panel->SetBounds(50, 40, 100, 80);
  Fill(Box->Canvas(), clBlue);
  EXPECT_EQ(Where(clBlue), Rect(135, 105, 150, 120));

  Box->Canvas()->Brush()->SetColor(clAqua);
  HDC dc = Box->Canvas()->Handle();
  HRGN corner = CreateRectRgn(0, 0, 5, 5);
  SelectClipRgn(dc, corner);
  PatBlt(dc, 0, 0, 30, 30, PATCOPY);
  EXPECT_EQ(Where(clAqua), Rect(135, 105, 140, 110));
  Fill(Box->Canvas(), clFuchsia);
  EXPECT_EQ(Where(clFuchsia), Rect(135, 105, 150, 120));
  DeleteObject(corner);
}

// While a paint runs, every canvas on the window clips to the part being painted; once it is over they
// draw wherever their controls are again.
TEST_F(ControlCanvasTest, APaintClipsEveryCanvasUntilItEnds) {
  Fill(Form->Canvas(), clGray, Rect(150, 0, 160, 10));  // the form's canvas has drawn before the paint
  Box->OnPaint = [&](TObject*) {
    Fill(Box->Canvas(), clRed);
    Fill(Form->Canvas(), clBlue, Rect(0, 0, 18, 18));  // outside what is painted
  };
  const TRect part = Rect(20, 20, 30, 40);
  InvalidateRect(Form->Handle(), &part, false);
  UpdateWindow(Form->Handle());
  EXPECT_EQ(Where(clRed), Rect(20, 20, 30, 35));
  EXPECT_EQ(Where(clBlue), TRect{});
  Box->OnPaint = {};
  Fill(Box->Canvas(), clLime);
  EXPECT_EQ(Where(clLime), Rect(15, 15, 35, 35));
  Fill(Form->Canvas(), clAqua, Rect(0, 0, 18, 18));
  EXPECT_EQ(Where(clAqua), Rect(0, 0, 18, 18));
}

// A paint that throws ends its clip as a paint that returns does.
TEST_F(ControlCanvasTest, APaintThatThrowsLeavesNoClipBehind) {
  Box->OnPaint = [](TObject*) { throw Exception("paint failed"); };
  EXPECT_THROW(Box->Repaint(), Exception);
  Box->OnPaint = {};
  Fill(Form->Canvas(), clAqua, Rect(0, 0, 18, 18));
  EXPECT_EQ(Where(clAqua), Rect(0, 0, 18, 18));
}

// What a canvas draws outside a paint is on the screen once Update returns, as a paint is.
TEST_F(ControlCanvasTest, UpdatePutsWhatWasDrawnOnTheScreen) {
  const backend::WindowId native = forms::TWindowManager::Instance().Find(Form->Handle())->Native;
  const TPoint inBox = Box->ClientToScreen({2, 2});
  auto shown = [&] {
    const raster::Surface s = Desktop->Snapshot(native);
    return TColor(raster::PixelToRgb(raster::GetPixel(s, inBox.X - Form->Left(), inBox.Y - Form->Top())));
  };
  Fill(Box->Canvas(), clRed);
  Box->Update();
  EXPECT_EQ(shown(), clRed);
  Box->OnPaint = [&](TObject*) { Fill(Box->Canvas(), clBlue); };
  Box->Repaint();
  EXPECT_EQ(shown(), clBlue);
}

// A panel that notes what its erase canvas holds and then changes all of it.
class ErasingPanel : public TPanel {
 public:
  using TPanel::TPanel;
  std::vector<std::string> Seen;

 protected:
  void EraseBackground(TCanvas& canvas) override {
    Seen.push_back(canvas.Font()->Name() + " " + std::to_string(canvas.Font()->Size()) + " " +
                   std::to_string(canvas.Pen()->Color()) + " " + std::to_string(canvas.Brush()->Color()) + " " +
                   std::to_string(canvas.CopyMode()) + (canvas.OnChange ? " handler" : ""));
    TPanel::EraseBackground(canvas);
    canvas.Font()->SetSize(30);
    canvas.Pen()->SetColor(clRed);
    canvas.SetCopyMode(SRCINVERT);
    canvas.OnChange = [](TObject*) {};
  }
};

// Each paint erases on a canvas as a new one would be, whatever the paint before left on it.
TEST_F(ControlCanvasTest, EachPaintErasesOnAFreshCanvas) {
  auto* panel = new ErasingPanel(Form);
  panel->SetParent(Form);
  panel->SetBounds(120, 10, 40, 40);
  Application->ProcessMessages();
  panel->Repaint();
  panel->Repaint();
  ASSERT_EQ(panel->Seen.size(), 3u);
  EXPECT_EQ(panel->Seen[1], panel->Seen[0]);
  EXPECT_EQ(panel->Seen[2], panel->Seen[0]);
}

TEST(BlitTest, TernaryOperationWritesTheBrushWhereTheMonochromeSourceIsWhite) {
  TBitmap mask;
  mask.SetSize(4, 1);
  mask.Canvas()->Brush()->SetColor(clWhite);
  mask.Canvas()->FillRect(Rect(0, 0, 4, 1));
  mask.Canvas()->SetPixel(1, 0, clBlack);
  mask.Canvas()->Brush()->SetColor(clWhite);
  mask.SetMonochrome(true);
  auto target = Filled(4, 1, clBtnFace);
  TCanvas* canvas = target->Canvas();
  canvas->Brush()->SetColor(clBtnHighlight);
  SetTextColor(canvas->Handle(), clBlack);
  SetBkColor(canvas->Handle(), clWhite);
  BitBlt(canvas->Handle(), 0, 0, 4, 1, mask.Canvas()->Handle(), 0, 0, 0x00E20746);
  EXPECT_TRUE(PixelIs(target->Surface(), 0, 0, Px(clBtnHighlight)));
  EXPECT_TRUE(PixelIs(target->Surface(), 1, 0, Px(clBtnFace)));
}

TEST(BrushTest, PatternBrushIsAlignedToTheDevice) {
  // A checkerboard pattern: the phase follows the surface, not the filled rectangle.
  TBitmap pattern;
  pattern.SetSize(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pattern.Canvas()->SetPixel(x, y, (x + y) % 2 ? clBtnFace : clBtnHighlight);
  auto target = Filled(10, 10, clRed);
  target->Canvas()->Brush()->SetBitmap(&pattern);
  target->Canvas()->FillRect(Rect(3, 2, 8, 6));
  EXPECT_TRUE(PixelIs(target->Surface(), 3, 3, Px(clBtnHighlight)));  // 3 + 3 even
  EXPECT_TRUE(PixelIs(target->Surface(), 4, 3, Px(clBtnFace)));
  EXPECT_TRUE(PixelIs(target->Surface(), 2, 3, Px(clRed)));
}

TEST(TextTest, MeasuringAndPrefixes) {
  auto b = Filled(80, 20, clWhite);
  TCanvas* c = b->Canvas();
  EXPECT_EQ(c->TextHeight("Hg"), 13);  // the classic 8-point sans
  TRect calc = Rect(0, 0, 80, 0);
  int h = DrawText(c->Handle(), "One\nTwo", -1, &calc, DT_CALCRECT);
  EXPECT_EQ(h, 26);
  EXPECT_EQ(calc.Bottom, 26);
  TRect prefixed = Rect(0, 0, 80, 0), plain = Rect(0, 0, 80, 0);
  DrawText(c->Handle(), "A&&B", -1, &prefixed, DT_CALCRECT | DT_SINGLELINE);
  DrawText(c->Handle(), "A&B", -1, &plain, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(prefixed.Right, plain.Right);  // "&&" shows one "&"
  // "&S" underlines the S: the row under the text has ink only with prefix processing.
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  TRect r = Rect(0, 0, 80, 20);
  DrawText(c->Handle(), "&S", -1, &r, DT_SINGLELINE);
  auto inkInRow = [&](int y) {
    for (int x = 0; x < 20; ++x)
      if ((raster::GetPixel(b->Surface(), x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
    return false;
  };
  bool underlined = inkInRow(10) || inkInRow(11) || inkInRow(12);
  EXPECT_TRUE(underlined);
  auto fresh = Filled(80, 20, clWhite);
  fresh->Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
  DrawText(fresh->Canvas()->Handle(), "&S", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_NE(fresh->Canvas()->TextWidth("&S"), fresh->Canvas()->TextWidth("S"));
}

TEST(TextTest, SolidBrushGivesTextAnOpaqueBackground) {
  auto b = Filled(40, 20, clWhite);
  b->Canvas()->Brush()->SetColor(clLime);
  b->Canvas()->TextOut(0, 0, "i");
  EXPECT_TRUE(PixelIs(b->Surface(), 0, 12, Px(clLime)));  // the cell is filled
  auto clear = Filled(40, 20, clWhite);
  clear->Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
  clear->Canvas()->TextOut(0, 0, "i");
  EXPECT_TRUE(PixelIs(clear->Surface(), 0, 12, Px(clWhite)));
}

TEST(BitmapTest, MonochromeConversionUsesTheBrushColour) {
  TBitmap b;
  b.SetSize(3, 1);
  b.Canvas()->SetPixel(0, 0, clRed);
  b.Canvas()->SetPixel(1, 0, clBlue);
  b.Canvas()->SetPixel(2, 0, clRed);
  b.Canvas()->Brush()->SetColor(clRed);
  b.SetMonochrome(true);
  EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf1bit);
  EXPECT_TRUE(PixelIs(b.Surface(), 0, 0, 0xFFFFFFFF));  // the brush colour becomes white
  EXPECT_TRUE(PixelIs(b.Surface(), 1, 0, 0xFF000000));
  // Back to colour: 0 bits take the font colour, 1 bits the brush colour.
  b.Canvas()->Font()->SetColor(clNavy);
  b.Canvas()->Brush()->SetColor(clYellow);
  b.SetMonochrome(false);
  EXPECT_TRUE(PixelIs(b.Surface(), 0, 0, Px(clYellow)));
  EXPECT_TRUE(PixelIs(b.Surface(), 1, 0, Px(clNavy)));
}

TEST(BitmapTest, TransparentColourResizeAndChangeEvents) {
  auto b = Filled(4, 4, clGreen);
  b->Canvas()->SetPixel(0, 3, clOlive);
  EXPECT_EQ(b->TransparentColor(), clOlive | 0x02000000);  // automatic: the bottom-left pixel
  b->SetTransparentColor(clLime);
  EXPECT_EQ(b->TransparentMode(), TTransparentMode::tmFixed);
  EXPECT_EQ(b->TransparentColor(), clLime | 0x02000000);
  int changes = 0;
  b->OnChange = [&](TObject*) { ++changes; };
  b->Canvas()->Brush()->SetColor(clRed);
  b->SetWidth(6);
  EXPECT_TRUE(PixelIs(b->Surface(), 1, 1, Px(clGreen)));  // kept
  EXPECT_TRUE(PixelIs(b->Surface(), 5, 1, Px(clRed)));    // new area in the brush colour
  b->Canvas()->SetPixel(0, 0, clBlack);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(b->Canvas()->Pixel(10, 10), TColor(0xFFFFFFFF));
}

TEST(BitmapTest, BmpRoundTripAndBadInputLeavesTheBitmap) {
  auto b = Filled(5, 3, clPurple);
  b->SetPixelFormat(TPixelFormat::pf24bit);
  TMemoryStream stream;
  b->SaveToStream(stream);
  TBitmap copy;
  stream.SetPosition(0);
  copy.LoadFromStream(stream);
  EXPECT_EQ(copy.PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_TRUE(vcl::test::SurfacesEqual(copy.Surface(), b->Surface()));
  TMemoryStream broken(std::vector<uint8_t>(stream.Data().begin(), stream.Data().begin() + 30));
  EXPECT_THROW(copy.LoadFromStream(broken), EInvalidGraphic);
  EXPECT_EQ(copy.Width(), 5);
  EXPECT_EQ(TBitmap::GraphicExtension(), "bmp");
}

TEST(BitmapTest, DrawLeavesTheTransparentColourOutAndStretchDrawScales) {
  auto sprite = Filled(2, 2, clRed);
  sprite->Canvas()->SetPixel(0, 1, clLime);  // bottom-left: the automatic transparent colour
  sprite->SetTransparent(true);
  auto target = Filled(8, 8, clBlue);
  target->Canvas()->Draw(1, 1, sprite.get());
  EXPECT_TRUE(PixelIs(target->Surface(), 1, 1, Px(clRed)));
  EXPECT_TRUE(PixelIs(target->Surface(), 1, 2, Px(clBlue)));  // the lime pixel was left out
  sprite->SetTransparent(false);
  target->Canvas()->StretchDraw(Rect(4, 4, 8, 8), sprite.get());
  EXPECT_TRUE(PixelIs(target->Surface(), 5, 5, Px(clRed)));
  EXPECT_TRUE(PixelIs(target->Surface(), 4, 6, Px(clLime)));  // the 2x2 picture doubled
  EXPECT_TRUE(PixelIs(target->Surface(), 5, 7, Px(clLime)));
}

TEST(PictureTest, ExtensionsAndBitmapAccess) {
  TPicture picture;
  EXPECT_THROW(picture.LoadFromFile("/tmp/picture.xyz"), EInvalidGraphic);
  TPngImage png;
  auto source = Filled(2, 2, clAqua);
  png.Assign(source.get());
  picture.SetGraphic(&png);
  TBitmap* bitmap = picture.Bitmap();  // the picture becomes a bitmap of it
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(picture.Graphic(), bitmap);
  EXPECT_TRUE(PixelIs(bitmap->Surface(), 1, 1, Px(clAqua)));
}

std::string DataFile(const std::string& path) { return std::string(VOG_TEST_DATA) + "/" + path; }

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream file(DataFile(path), std::ios::binary);
  EXPECT_TRUE(file.good()) << "missing fixture " << path;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The colour table of a file holds fewer colours than its format: setting more grows it up
// to the format's size, and no further.
TEST(BitmapTest, SetPaletteGrowsAShortColourTableUpToTheFormat) {
  struct Case {
    const char* File;
    size_t Given;
    size_t Expected;
  };
  const Case cases[] = {{"bmp/bpp8_two_colours.bmp", 256, 256}, {"bmp/bpp8_two_colours.bmp", 3, 3},
                        {"bmp/bpp8_two_colours.bmp", 1, 2},     {"bmp/bpp8.bmp", 300, 256},
                        {"bmp/bpp4.bmp", 300, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.File) + " given " + std::to_string(c.Given));
    TBitmap bitmap;
    bitmap.LoadFromFile(DataFile(c.File));
    std::vector<TColor> colours(c.Given);
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = TColor(0x010203 * (i % 80));
    bitmap.SetPalette(colours);
    std::vector<TColor> palette = bitmap.Palette();
    ASSERT_EQ(palette.size(), c.Expected);
    for (size_t i = 0; i < std::min(c.Given, c.Expected); ++i) EXPECT_EQ(palette[i], colours[i]) << i;
  }
}

using FormPictureTest = vcl::test::DesktopTest;

// A picture's Data as the form writer gets it: empty when it writes none.
std::vector<uint8_t> StoredData(TPersistent& picture) {
  struct Capture : TFiler {
    std::vector<uint8_t> Data;
    void DefineProperty(const std::string&, std::function<void(const TFormValue&)>, std::function<TFormValue()>,
                        bool) override {}
    void DefineBinaryProperty(const std::string& name, std::function<void(const std::vector<uint8_t>&)>,
                              std::function<std::vector<uint8_t>()> writer, bool hasData) override {
      if (name == "Data" && hasData) Data = writer();
    }
  } filer;
  picture.DefineProperties(filer);
  return filer.Data;
}

TPicture& PictureOf(TComponent* root, const char* image) {
  return *static_cast<TImage*>(root->FindComponent(image))->Picture();
}

// Picture.Data as another tool stores it: the class name as a short string, an optional
// little-endian size, the file.
std::vector<uint8_t> Stored(const std::string& className, const std::string& file, bool sized) {
  std::vector<uint8_t> bytes = FileBytes(file);
  uint32_t size = uint32_t(bytes.size());
  if (sized) bytes.insert(bytes.begin(), {uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24)});
  bytes.insert(bytes.begin(), className.begin(), className.end());
  bytes.insert(bytes.begin(), uint8_t(className.size()));
  return bytes;
}

std::string ClassNameIn(const std::vector<uint8_t>& pictureData) {
  return std::string(pictureData.begin() + 1, pictureData.begin() + 1 + pictureData[0]);
}

// A 16-bit PNG with gamma and text, a palette PNG under TPNGObject, an interlaced PNG under
// TPortableNetworkGraphic (size in front) and a V5 bitmap with an alpha mask, two of them
// transparent: each comes back byte for byte, and once changed it is the graphic's own
// encoding under the graphic's own class name.
TEST_F(FormPictureTest, PicturesNobodyChangedAreWrittenBackAsTheyWereRead) {
  TFormObject source = ParseForm(FileBytes("forms/pictures_as_read.dfm"));
  std::map<std::string, std::vector<uint8_t>> read = {
      {"Image1", Stored("TPngImage", "png/rgb16_gamma_text.png", false)},
      {"Image2", Stored("TPNGObject", "png/palette.png", false)},
      {"Image3", Stored("TPortableNetworkGraphic", "png/interlaced.png", true)},
      {"Image4", Stored("TBitmap", "bmp/rgba32_v5.bmp", true)},
  };
  TComponent* root = ReadComponent(source);
  for (const auto& [image, data] : read) EXPECT_EQ(StoredData(PictureOf(root, image.c_str())), data) << image;
  root->Free();

  struct Change {
    const char* Image;
    std::function<void(TPicture&)> Make;
    const char* ClassName;
  };
  const Change changes[] = {
      {"Image1", [](TPicture& p) { p.Graphic()->SetWidth(3); }, "TPngImage"},
      {"Image2", [](TPicture& p) { p.Graphic()->SetHeight(1); }, "TPngImage"},
      {"Image3", [](TPicture& p) { p.Graphic()->SetWidth(1); }, "TPortableNetworkGraphic"},
      {"Image4", [](TPicture& p) { p.Bitmap()->Canvas()->SetPixel(0, 0, clRed); }, "TBitmap"},
      {"Image4", [](TPicture& p) { p.Bitmap()->ScanLine(0)[0] = 0; }, "TBitmap"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(std::string(c.Image) + " " + c.ClassName);
    TComponent* again = ReadComponent(source);
    TPicture& picture = PictureOf(again, c.Image);
    c.Make(picture);
    EXPECT_FALSE(picture.Graphic()->AsRead());
    std::vector<uint8_t> data = StoredData(picture);
    EXPECT_EQ(ClassNameIn(data), c.ClassName);
    EXPECT_NE(data, read[c.Image]);
    again->Free();
  }
}

// A picture copied from one read is as read too, and a picture file saves as it was loaded.
TEST_F(FormPictureTest, CopiesAndPictureFilesKeepTheBytesRead) {
  TComponent* root = ReadComponent(ParseForm(FileBytes("forms/pictures_as_read.dfm")));
  static_cast<TImage*>(root->FindComponent("Image1"))->SetPicture(&PictureOf(root, "Image2"));
  EXPECT_EQ(StoredData(PictureOf(root, "Image1")), Stored("TPNGObject", "png/palette.png", false));
  root->Free();

  TPicture picture;
  picture.LoadFromFile(DataFile("png/rgb16_gamma_text.png"));
  TMemoryStream saved;
  picture.Graphic()->SaveToStream(saved);
  EXPECT_EQ(saved.Data(), FileBytes("png/rgb16_gamma_text.png"));
}

// The process's peak resident memory, from the moment Reset ran.
struct PeakMemory {
  PeakMemory() { Reset(); }
  static void Reset() { std::ofstream("/proc/self/clear_refs") << "5"; }
  static int64_t Current() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    return 0;
  }
  int64_t Start = Current();
  int64_t Grown() const { return Current() - Start; }
};

TReadOptions WithBudget(int64_t pixels) {
  TReadOptions options;
  options.PictureBudget = pixels;
  return options;
}

// Tiny files that claim or expand to gigabytes fail before their pixels are allocated: a
// 60-byte RLE8 bitmap of 16384 x 16384 (in a form and as a picture file), a truncated PNG of
// the same size even with a budget that would take it, and valid one-bit PNGs of 4096 x 4096.
TEST_F(FormPictureTest, HostilePicturesFailBeforeTheirPixelsAreAllocated) {
  struct Case {
    const char* Name;
    std::function<void()> Load;
    const char* Error;
  };
  auto form = [](const char* file, int64_t budget) {
    return [=] { ReadComponent(ParseForm(FileBytes(file)), nullptr, nullptr, WithBudget(budget))->Free(); };
  };
  const Case cases[] = {
      {"RLE8 in a form", form("forms/picture_rle8_huge.dfm", TPictureBudget::DefaultPixels),
       "Image1.Picture.Data: A 16384x16384 picture passes the picture budget of 67108864 pixels"},
      {"RLE8 file", [] { TPicture().LoadFromFile(DataFile("bmp/rle8_huge.bmp")); },
       "A 16384x16384 picture passes the picture budget of 67108864 pixels"},
      {"truncated PNG", form("forms/picture_png_truncated.dfm", int64_t(1) << 28), "the data is truncated"},
      {"PNG chunk claiming 1.6 GB", [] { TPicture().LoadFromFile(DataFile("png/chunk_huge.png")); },
       "the data is truncated"},
      {"expanding PNGs", form("forms/pictures_expanding.dfm", int64_t(1) << 20),
       "Image1.Picture.Data: A 4096x4096 picture passes the picture budget of 1048576 pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PeakMemory memory;
    try {
      c.Load();
      ADD_FAILURE() << "loaded";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.Error), std::string::npos) << e.Message();
    }
    EXPECT_LT(memory.Grown(), int64_t(16) << 20);
  }
}

// The pictures of one form file share one budget: three of 1 M pixels pass 2.5 M at the third.
TEST_F(FormPictureTest, ThePicturesOfOneFormShareItsBudget) {
  TFormObject form = ParseForm(FileBytes("forms/pictures_three_megapixels.dfm"));
  try {
    ReadComponent(form, nullptr, nullptr, WithBudget(2500000))->Free();
    ADD_FAILURE() << "loaded";
  } catch (const EReadError& e) {
    EXPECT_NE(e.Message().find("Image3.Picture.Data: A 1024x1024 picture passes the picture budget of 2500000 "
                               "pixels for one file (402848 left)"),
              std::string::npos)
        << e.Message();
  }
  for (int read = 0; read < 2; ++read) ReadComponent(form, nullptr, nullptr, WithBudget(3 << 20))->Free();
}

TEST(ImageListTest, NormalAndTransparentDrawing) {
  auto glyph = Filled(4, 4, clRed);
  glyph->Canvas()->SetPixel(0, 0, clYellow);
  TImageList list(4, 4);
  int empty = list.Add(nullptr, nullptr);
  int index = list.AddMasked(glyph.get(), clYellow);
  EXPECT_EQ(empty, 0);
  EXPECT_EQ(index, 1);
  list.ReplaceMasked(0, glyph.get(), clDefault);  // automatic: bottom-left (red) is masked
  auto normal = Filled(4, 4, clBlue);
  ImageList_DrawEx(&list, 1, normal->Canvas()->Handle(), 0, 0, 0, 0, ColorToRGB(clBtnFace), clNone, ILD_NORMAL);
  EXPECT_TRUE(PixelIs(normal->Surface(), 0, 0, Px(clBtnFace)));
  EXPECT_TRUE(PixelIs(normal->Surface(), 1, 1, Px(clRed)));
  auto transparent = Filled(4, 4, clBlue);
  ImageList_DrawEx(&list, 1, transparent->Canvas()->Handle(), 0, 0, 0, 0, clNone, clNone, ILD_TRANSPARENT);
  EXPECT_TRUE(PixelIs(transparent->Surface(), 0, 0, Px(clBlue)));
  EXPECT_TRUE(PixelIs(transparent->Surface(), 1, 1, Px(clRed)));
  auto automatic = Filled(4, 4, clBlue);
  ImageList_DrawEx(&list, 0, automatic->Canvas()->Handle(), 0, 0, 0, 0, clNone, clNone, ILD_TRANSPARENT);
  EXPECT_TRUE(PixelIs(automatic->Surface(), 1, 1, Px(clBlue)));
  EXPECT_TRUE(PixelIs(automatic->Surface(), 0, 0, Px(clYellow)));
}

// The images of a list go to a form file as the system's image list stream and come back with
// their pixels and masks; the header says count, size, background and the mask.
TEST(ImageListTest, AFormFileKeepsTheImagesAndMasksInTheImageListStream) {
  auto* form = new TForm(nullptr);
  form->SetName("Form1");
  auto* list = new TImageList(form);
  list->SetName("ImageList1");
  list->SetWidth(3);
  list->SetHeight(2);
  list->SetBkColor(clRed);
  int changes = 0;
  list->OnChange = [&](TObject*) { ++changes; };
  auto strip = Filled(15, 2, clBlue);  // five images: two rows of the stream's bitmap
  for (int x = 0; x < 15; ++x) strip->Canvas()->SetPixel(x, x % 2, x % 3 ? clFuchsia : TColor(x * 16));
  list->AddMasked(strip.get(), clFuchsia);
  EXPECT_EQ(changes, 1);
  const TFormObject written = WriteComponent(form);
  ASSERT_EQ(written.Children.size(), 1u);
  const TFormProperty& bitmap = written.Children[0].Properties.back();
  ASSERT_EQ(bitmap.Name, "Bitmap");
  const std::vector<uint8_t>& data = bitmap.Value.Bytes();
  ASSERT_GT(data.size(), 30u);
  EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + 28),
            (std::vector<uint8_t>{0x49, 0x4C, 0x01, 0x01, 5, 0, 5, 0, 4, 0, 3, 0, 2, 0, 0xFF, 0, 0, 0, 0x19, 0, 0xFF,
                                  0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(data[28], 'B');

  TComponent* read = ReadComponent(written);
  auto* again = static_cast<TCustomImageList*>(read->FindComponent("ImageList1"));
  ASSERT_EQ(again->Count(), 5);
  EXPECT_EQ(again->Width(), 3);
  EXPECT_EQ(again->BkColor(), clRed);
  for (int i = 0; i < 5; ++i)
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(again->IsMasked(i, x, y), list->IsMasked(i, x, y)) << i << " " << x << " " << y;
        if (!list->IsMasked(i, x, y)) {
          EXPECT_EQ(raster::GetPixel(again->Image(i), x, y), raster::GetPixel(list->Image(i), x, y));
        }
      }
  EXPECT_EQ(ComponentToText(read), ComponentToText(form));

  // Data that is no image list stream is an error naming what is wrong.
  struct Case {
    std::function<void(std::vector<uint8_t>&)> Break;
    const char* Error;
  } cases[] = {
      {[](auto& d) { d.resize(20); }, "no image list header"},
      {[](auto& d) { d[2] = 2; }, "version 258 is not 257"},
      {[](auto& d) { d[10] = 0; }, "the images have no size"},
      {[](auto& d) { d.resize(100); }, "the bitmap of the images is cut short"},
      {[](auto& d) { d[4] = 9; }, "9 images of 3x2 do not fit a 12x4 bitmap"},
      {[](auto& d) { d[28] = 'X'; }, "no bitmap of the images"},
  };
  for (const Case& c : cases) {
    TFormObject broken = written;
    c.Break(broken.Children[0].Properties.back().Value.Bytes());
    try {
      ReadComponent(broken)->Free();
      ADD_FAILURE() << c.Error;
    } catch (const EReadError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("Invalid image list data: ") + c.Error), std::string::npos)
          << e.what();
    }
  }
  read->Free();
  form->Free();
}

// Every style of ImageList_DrawEx against the formula pixel by pixel, through a clip with a hole,
// at an offset leaving the target's edge, on 32- and 24-bit targets, whole and in part.
TEST(ImageListTest, DrawExMatchesThePixelFormulaThroughAClip) {
  auto glyph = Filled(16, 16, clRed);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      glyph->Canvas()->SetPixel(x, y, (x * 7 + y * 3) % 5 == 0 ? clFuchsia : TColor(x * 16 | (y * 16) << 8 | 99 << 16));
  TImageList list(16, 16);
  list.AddMasked(glyph.get(), clFuchsia);
  const TColor highlight = ColorToRGB(clHighlight);
  auto mix = [](raster::Pixel a, raster::Pixel b, int weight) {
    raster::Pixel out = 0xFF000000u;
    for (int shift : {0, 8, 16})
      out |= uint32_t((int((a >> shift) & 255) * (100 - weight) + int((b >> shift) & 255) * weight + 50) / 100) << shift;
    return out;
  };
  struct Case {
    uint32_t Style;
    TColor Bk;
    int Dx, Dy;
  };
  const Case cases[] = {{ILD_NORMAL, clBtnFace, 0, 0},   {ILD_NORMAL, clNone, 0, 0},  {ILD_TRANSPARENT, clBtnFace, 0, 0},
                        {ILD_BLEND25, clNone, 0, 0},     {ILD_BLEND50, clLime, 0, 0}, {ILD_MASK, clNone, 0, 0},
                        {ILD_NORMAL, clBtnFace, 11, 5},  {ILD_BLEND50 | ILD_TRANSPARENT, clNone, 30, 30}};
  for (TPixelFormat format : {TPixelFormat::pf32bit, TPixelFormat::pf24bit})
    for (const Case& c : cases)
      for (TPoint at : {TPoint{3, 2}, TPoint{-5, 12}}) {
        auto target = Filled(24, 24, clBlue);
        target->SetPixelFormat(format);
        const raster::Surface before = target->Surface();
        HRGN clip = CreateRectRgn(1, 1, 20, 22), hole = CreateRectRgn(6, 6, 10, 9);
        CombineRgn(clip, clip, hole, RGN_DIFF);
        SelectClipRgn(target->Canvas()->Handle(), clip);
        ASSERT_TRUE(ImageList_DrawEx(&list, 0, target->Canvas()->Handle(), at.X, at.Y, c.Dx, c.Dy, c.Bk, CLR_DEFAULT, c.Style));
        const int w = c.Dx ? std::min(c.Dx, 16) : 16, h = c.Dy ? std::min(c.Dy, 16) : 16;
        for (int y = 0; y < 24; ++y)
          for (int x = 0; x < 24; ++x) {
            const int px = x - at.X, py = y - at.Y;
            raster::Pixel want = raster::GetPixel(before, x, y);
            if (px >= 0 && py >= 0 && px < w && py < h && PtInRegion(clip, x, y)) {
              const bool masked = list.IsMasked(0, px, py);
              if (c.Style & ILD_MASK) want = masked ? 0xFFFFFFFFu : 0xFF000000u;
              else if (masked) want = (c.Style & ILD_TRANSPARENT) || c.Bk == clNone ? want : Px(c.Bk);
              else {
                want = raster::GetPixel(list.Image(0), px, py);
                if (c.Style & ILD_BLEND50) want = mix(want, Px(highlight), 50);
                else if (c.Style & ILD_BLEND25) want = mix(want, Px(highlight), 25);
              }
            }
            ASSERT_TRUE(PixelIs(target->Surface(), x, y, want))
                << "style " << c.Style << " at " << at.X << "," << at.Y << " format " << int(format);
          }
        DeleteObject(clip);
        DeleteObject(hole);
      }
}

// A 2 x 1 one-bit picture: palette entry 0 on the left, entry 1 on the right.
std::unique_ptr<TBitmap> OneBit(TColor zero, TColor one) {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(2, 1);
  b->SetPixelFormat(TPixelFormat::pf1bit);
  b->SetPalette({zero, one});
  b->ScanLine(0)[0] = 0x40;
  b->Modified();
  return b;
}

// The same picture as read from a .bmp file.
std::unique_ptr<TBitmap> OneBitFromFile(TColor zero, TColor one) {
  TMemoryStream stream;
  OneBit(zero, one)->SaveToStream(stream);
  stream.SetPosition(0);
  auto b = std::make_unique<TBitmap>();
  b->LoadFromStream(stream);
  return b;
}

// A monochrome device bitmap: a 0 bit on the left, a 1 bit on the right.
std::unique_ptr<TBitmap> DeviceMonochrome() {
  auto b = Filled(2, 1, clWhite);
  b->Canvas()->SetPixel(0, 0, clBlack);
  b->SetMonochrome(true);
  return b;
}

// A 32-bit target in blue whose canvas has a navy font on a yellow brush: the text and
// background colours a monochrome device bitmap takes.
std::unique_ptr<TBitmap> Target(int w, int h) {
  auto t = Filled(w, h, clBlue);
  t->Canvas()->Font()->SetColor(clNavy);
  t->Canvas()->Brush()->SetColor(clYellow);
  return t;
}

std::pair<TColor, TColor> Colours(const raster::Surface& s, int rightX) {
  auto at = [&](int x) { return TColor(raster::PixelToRgb(raster::GetPixel(s, x, 0))); };
  return {at(0), at(rightX)};
}

TEST(OneBitTest, PaletteBitmapsDrawInTheirPaletteColoursMonochromeOnesInTheDestinations) {
  // Each path renders the left (0) and the right (1) pixel of the picture. A one-bit picture
  // with a palette shows its palette whichever path draws it; a monochrome device bitmap
  // takes the destination's text and background colours where it is blitted.
  using Render = std::function<std::pair<TColor, TColor>(TBitmap&)>;
  struct Case {
    const char* Path;
    Render Run;
    std::pair<TColor, TColor> Palette, Monochrome;
  };
  const Case cases[] = {
      {"Draw",
       [](TBitmap& b) {
         auto t = Target(2, 1);
         t->Canvas()->Draw(0, 0, &b);
         return Colours(t->Surface(), 1);
       },
       {clBlack, clRed}, {clNavy, clYellow}},
      {"StretchDraw",
       [](TBitmap& b) {
         auto t = Target(4, 2);
         t->Canvas()->StretchDraw(Rect(0, 0, 4, 2), &b);
         return Colours(t->Surface(), 3);
       },
       {clBlack, clRed}, {clNavy, clYellow}},
      {"transparent Draw (the bottom-left pixel left out)",
       [](TBitmap& b) {
         auto t = Target(2, 1);
         b.SetTransparent(true);
         t->Canvas()->Draw(0, 0, &b);
         return Colours(t->Surface(), 1);
       },
       {clBlue, clRed}, {clBlack, clBlue}},
      {"BitBlt",
       [](TBitmap& b) {
         auto t = Target(2, 1);
         SetTextColor(t->Canvas()->Handle(), clNavy);
         SetBkColor(t->Canvas()->Handle(), clYellow);
         BitBlt(t->Canvas()->Handle(), 0, 0, 2, 1, b.Canvas()->Handle(), 0, 0, 0x00CC0020);
         return Colours(t->Surface(), 1);
       },
       {clBlack, clRed}, {clNavy, clYellow}},
      {"CopyRect",
       [](TBitmap& b) {
         auto t = Target(2, 1);
         t->Canvas()->CopyRect(Rect(0, 0, 2, 1), b.Canvas(), Rect(0, 0, 2, 1));
         return Colours(t->Surface(), 1);
       },
       {clBlack, clRed}, {clNavy, clYellow}},
      {"ImageList Add",
       [](TBitmap& b) {
         TImageList list(2, 1);
         list.Add(&b, nullptr);
         auto t = Target(2, 1);
         ImageList_DrawEx(&list, 0, t->Canvas()->Handle(), 0, 0, 0, 0, clNone, clNone, ILD_NORMAL);
         return Colours(t->Surface(), 1);
       },
       {clBlack, clRed}, {clBlack, clWhite}},
      {"ImageList AddMasked, automatic colour",
       [](TBitmap& b) {
         TImageList list(2, 1);
         list.AddMasked(&b, clDefault);
         auto t = Target(2, 1);
         ImageList_DrawEx(&list, 0, t->Canvas()->Handle(), 0, 0, 0, 0, clNone, clNone, ILD_TRANSPARENT);
         return Colours(t->Surface(), 1);
       },
       {clBlue, clRed}, {clBlack, clBlue}},
      {"ImageList Add with the picture as mask (white is transparent)",
       [](TBitmap& b) {
         TImageList list(2, 1);
         auto image = Filled(2, 1, clLime);
         list.Add(image.get(), &b);
         auto t = Target(2, 1);
         ImageList_DrawEx(&list, 0, t->Canvas()->Handle(), 0, 0, 0, 0, clNone, clNone, ILD_TRANSPARENT);
         return Colours(t->Surface(), 1);
       },
       {clLime, clLime}, {clLime, clBlue}},
      {"Assign to a PNG picture",
       [](TBitmap& b) {
         TPngImage png;
         png.Assign(&b);
         return Colours(png.Pixels(), 1);
       },
       {clBlack, clRed}, {clBlack, clWhite}},
      {"Assign, then 24 bits",
       [](TBitmap& b) {
         TBitmap copy;
         copy.Assign(&b);
         copy.SetPixelFormat(TPixelFormat::pf24bit);
         return Colours(copy.Surface(), 1);
       },
       {clBlack, clRed}, {clBlack, clWhite}},
      {"saved as .bmp and read back",
       [](TBitmap& b) {
         TMemoryStream stream;
         b.SaveToStream(stream);
         stream.SetPosition(0);
         TBitmap copy;
         copy.LoadFromStream(stream);
         EXPECT_EQ(copy.PixelFormat(), TPixelFormat::pf1bit);
         EXPECT_EQ(copy.Palette(), b.Palette());
         auto t = Target(2, 1);
         t->Canvas()->Draw(0, 0, &copy);
         return Colours(t->Surface(), 1);
       },
       {clBlack, clRed}, {clBlack, clWhite}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(c.Run(*OneBit(clBlack, clRed)), c.Palette) << "pf1bit with a palette";
    EXPECT_EQ(c.Run(*OneBitFromFile(clBlack, clRed)), c.Palette) << "read from a .bmp file";
    EXPECT_EQ(c.Run(*DeviceMonochrome()), c.Monochrome) << "monochrome device bitmap";
  }
}

TEST(OneBitTest, PicturesDrawnOntoAPaletteBitmapTakeItsNearestColours) {
  // The target's palette is the other way round: colours, not bits, must arrive.
  struct Case {
    const char* Source;
    std::unique_ptr<TBitmap> Picture;
  };
  auto colour = Filled(2, 1, clRed);
  colour->Canvas()->SetPixel(0, 0, clBlack);
  Case cases[] = {{"one bit with a palette", OneBit(clBlack, clRed)}, {"32 bits", std::move(colour)}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.Source);
    auto drawn = OneBit(clRed, clBlack);
    drawn->Canvas()->Draw(0, 0, c.Picture.get());
    EXPECT_EQ(Colours(drawn->Surface(), 1), std::make_pair(clBlack, clRed)) << "Draw";
    auto blitted = OneBit(clRed, clBlack);
    BitBlt(blitted->Canvas()->Handle(), 0, 0, 2, 1, c.Picture->Canvas()->Handle(), 0, 0, 0x00CC0020);
    EXPECT_EQ(Colours(blitted->Surface(), 1), std::make_pair(clBlack, clRed)) << "BitBlt";
  }
}

TEST(RegionTest, CombineAndQuery) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 15, 15);
  HRGN r = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(r, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(r, 12, 12));
  EXPECT_EQ(CombineRgn(r, a, b, RGN_AND), SIMPLEREGION);
  TRect box;
  GetRgnBox(r, &box);
  EXPECT_EQ(box, Rect(5, 5, 10, 10));
  EXPECT_EQ(CombineRgn(r, a, a, RGN_DIFF), NULLREGION);
  for (HRGN h : {a, b, r}) DeleteObject(h);
  EXPECT_EQ(MulDiv(7, 3, 2), 11);
  EXPECT_EQ(MulDiv(-7, 3, 2), -11);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

// The kind a region call returns as rectangles are added to a region one at a time (or cut from it),
// and the box around it: unions that close up into one rectangle, unions that cannot, overlaps whose
// areas add up to more than the box, empty pieces and coordinates at the ends of the range.
TEST(RegionTest, KindAndBoxWhileBuildingARegion) {
  struct Step {
    int Mode;
    TRect Piece;
    int Kind;
  };
  struct Case {
    const char* Name;
    TRect Start;
    std::vector<Step> Steps;
    TRect Box;
  };
  const int lo = INT_MIN, hi = INT_MAX;
  const Case cases[] = {
      {"columns side by side",
       Rect(0, 0, 1, 10),
       {{RGN_OR, Rect(1, 0, 2, 10), SIMPLEREGION}, {RGN_OR, Rect(2, 0, 3, 10), SIMPLEREGION}},
       Rect(0, 0, 3, 10)},
      {"staircase",
       Rect(0, 0, 1, 1),
       {{RGN_OR, Rect(1, 0, 2, 2), COMPLEXREGION}, {RGN_OR, Rect(2, 0, 3, 3), COMPLEXREGION}},
       Rect(0, 0, 3, 3)},
      {"an L closed by its corner",
       Rect(0, 0, 10, 5),
       {{RGN_OR, Rect(0, 5, 5, 10), COMPLEXREGION}, {RGN_OR, Rect(5, 5, 10, 10), SIMPLEREGION}},
       Rect(0, 0, 10, 10)},
      {"overlaps adding up to more than the box",
       Rect(0, 0, 10, 10),
       {{RGN_OR, Rect(0, 0, 10, 10), SIMPLEREGION}, {RGN_OR, Rect(10, 0, 11, 1), COMPLEXREGION},
        {RGN_OR, Rect(10, 1, 11, 10), SIMPLEREGION}},
       Rect(0, 0, 11, 10)},
      {"empty pieces",
       Rect(0, 0, 0, 0),
       {{RGN_OR, Rect(3, 3, 3, 9), NULLREGION}, {RGN_OR, Rect(1, 1, 4, 4), SIMPLEREGION},
        {RGN_OR, Rect(9, 9, 2, 2), SIMPLEREGION}, {RGN_OR, Rect(6, 1, 8, 4), COMPLEXREGION}},
       Rect(1, 1, 8, 4)},
      {"cut back to a rectangle and to nothing",
       Rect(0, 0, 10, 10),
       {{RGN_OR, Rect(10, 0, 12, 2), COMPLEXREGION}, {RGN_DIFF, Rect(10, 0, 12, 2), SIMPLEREGION},
        {RGN_AND, Rect(2, 2, 4, 4), SIMPLEREGION}, {RGN_XOR, Rect(2, 2, 4, 4), NULLREGION}},
       Rect(0, 0, 0, 0)},
      {"the whole coordinate range",
       Rect(lo, lo, hi, hi),
       {{RGN_OR, Rect(lo, lo, hi, hi), SIMPLEREGION}, {RGN_OR, Rect(lo, lo, hi, hi), SIMPLEREGION},
        {RGN_DIFF, Rect(0, 0, 1, 1), COMPLEXREGION}, {RGN_OR, Rect(0, 0, 1, 1), SIMPLEREGION}},
       Rect(lo, lo, hi, hi)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    HRGN region = CreateRectRgn(c.Start.Left, c.Start.Top, c.Start.Right, c.Start.Bottom);
    for (const Step& step : c.Steps) {
      HRGN piece = CreateRectRgn(step.Piece.Left, step.Piece.Top, step.Piece.Right, step.Piece.Bottom);
      EXPECT_EQ(CombineRgn(region, region, piece, step.Mode), step.Kind);
      DeleteObject(piece);
    }
    TRect box;
    EXPECT_EQ(GetRgnBox(region, &box), c.Steps.back().Kind);
    EXPECT_EQ(box, c.Box);
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(copy, region, nullptr, RGN_COPY), c.Steps.back().Kind);
    if (c.Box.Right < hi) {
      EXPECT_EQ(OffsetRgn(copy, 5, -5), c.Steps.back().Kind);
      GetRgnBox(copy, &box);
      EXPECT_EQ(box, c.Box.IsEmpty() ? Rect(0, 0, 0, 0) : Rect(c.Box.Left + 5, c.Box.Top - 5, c.Box.Right + 5,
                                                                c.Box.Bottom - 5));
    }
    DeleteObject(copy);
    DeleteObject(region);
  }
}

// A pixel read or written through a canvas exists only inside both the surface and the clip.
TEST(CanvasTest, PixelsOutsideTheSurfaceOrTheClipReadAsNoColourAndStayUnwritten) {
  auto b = Filled(8, 6, clRed);
  HRGN clip = CreateRectRgn(2, 1, 5, 4);
  HRGN more = CreateRectRgn(6, 0, 10, 2);
  CombineRgn(clip, clip, more, RGN_OR);
  SelectClipRgn(b->Canvas()->Handle(), clip);
  const struct {
    int X, Y;
    bool Inside;
  } points[] = {{2, 1, true}, {4, 3, true}, {5, 3, false}, {1, 1, false}, {7, 1, true},
                {8, 1, false}, {7, 2, false}, {-1, 0, false}, {3, -1, false}, {3, 6, false}};
  for (const auto& p : points) {
    SCOPED_TRACE(testing::Message() << p.X << ", " << p.Y);
    EXPECT_EQ(b->Canvas()->Pixel(p.X, p.Y), p.Inside ? clRed : TColor(0xFFFFFFFF));
    b->Canvas()->SetPixel(p.X, p.Y, clBlue);
    EXPECT_EQ(b->Canvas()->Pixel(p.X, p.Y), p.Inside ? clBlue : TColor(0xFFFFFFFF));
  }
  SelectClipRgn(b->Canvas()->Handle(), nullptr);
  EXPECT_EQ(b->Canvas()->Pixel(1, 1), clRed);
  EXPECT_EQ(b->Canvas()->Pixel(7, 1), clBlue);
  for (HRGN h : {clip, more}) DeleteObject(h);
}

// A canvas reads every pixel format as the surface's own pixel reading does.
TEST(CanvasTest, PixelReadsEachFormatAsTheSurfaceDoes) {
  const TColor colours[] = {clRed, clLime, clNavy, clOlive, clWhite, clBlack, TColor(0x123456)};
  for (TPixelFormat format : {TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit,
                              TPixelFormat::pf15bit, TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
    SCOPED_TRACE(int(format));
    TBitmap b;
    b.SetPixelFormat(format);
    b.SetSize(7, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 7; ++x) b.Canvas()->SetPixel(x, y, colours[(x + y) % 7]);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 7; ++x)
        EXPECT_EQ(b.Canvas()->Pixel(x, y), TColor(raster::PixelToRgb(raster::GetPixel(b.Surface(), x, y))));
  }
}

}  // namespace

// The image driven by the mouse on the headless desktop: dragging itself or its form
// (plain, outline, sticky edges), the bottom snap, shaping the form to the picture, and
// presses handed on by a button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>

#include "backend/headless/HeadlessDesktop.h"
#include "forms/WindowManager.h"
#include "raster/Region.h"
#include "support/DesktopFixture.h"
#include "vogButton.h"
#include "vogImage.h"
#include "vogLayeredWindow.h"
#include "vogMonitorRes.h"

using namespace vcl;
using namespace vog;

namespace {

class ImageFormTest : public vcl::test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Form = NewForm(100, 100, 300, 200);
  }
  void TearDown() override {
    Form->Free();
    DesktopTest::TearDown();
  }
  static TForm* NewForm(int left, int top, int width, int height) {
    auto* form = new TForm(nullptr);
    form->SetBounds(left, top, width, height);
    form->Show();
    return form;
  }
  TvogImage* NewImage(TGraphicStyle style, int left = 10, int top = 10, int width = 50, int height = 50) {
    auto* image = new TvogImage(Form);
    image->SetParent(Form);
    image->SetBounds(left, top, width, height);
    image->Solvane()->SetGraphicStyle(style);
    image->Solvane()->SetAutoDrag(true);
    return image;
  }
  // Presses at a client point of the control, moves the mouse by (dx, dy) on the screen and,
  // unless told otherwise, releases there.
  void Drag(TControl* c, int x, int y, int dx, int dy, bool release = true, uint32_t mods = 0) {
    backend::Point p = At(c, x, y);
    Desktop->MouseDown(p, backend::MouseButton::Left, mods);
    Application->ProcessMessages();
    Desktop->MoveMouse({p.X + dx, p.Y + dy}, mods);
    Application->ProcessMessages();
    if (!release) return;
    Desktop->MouseUp({p.X + dx, p.Y + dy}, backend::MouseButton::Left, mods);
    Application->ProcessMessages();
  }
  const backend::HeadlessWindow* Native(TCustomForm* form) {
    return Desktop->FindWindow(forms::TWindowManager::Instance().Find(form->Handle())->Native);
  }
  TForm* Form = nullptr;
};

TEST_F(ImageFormTest, FormStyleDragsTheFormWithTheGrabPointUnderTheMouse) {
  TvogImage* image = NewImage(TGraphicStyle::gsForm);
  Drag(image, 5, 5, 30, 10);
  EXPECT_EQ(Form->Left(), 130);
  EXPECT_EQ(Form->Top(), 110);
  EXPECT_EQ(image->Left(), 10);
  EXPECT_FALSE(image->Solvane()->Dragging);
}

TEST_F(ImageFormTest, ImageStyleMovesTheImageInsideItsParent) {
  TvogImage* image = NewImage(TGraphicStyle::gsImage);
  Drag(image, 5, 5, 30, 10);
  EXPECT_EQ(image->Left(), 40);
  EXPECT_EQ(image->Top(), 20);
  EXPECT_EQ(Form->Left(), 100);
}

TEST_F(ImageFormTest, NoDragWithoutAutoDragOrWithAModifierHeld) {
  TvogImage* image = NewImage(TGraphicStyle::gsImage);
  Drag(image, 5, 5, 30, 10, true, backend::ModShift);
  EXPECT_EQ(image->Left(), 10);
  image->Solvane()->SetAutoDrag(false);
  int moves = 0;
  image->OnvogMouseMove = [&](TObject*, TShiftState, int&, int&) { ++moves; };
  Drag(image, 5, 5, 30, 10);
  EXPECT_EQ(image->Left(), 10);
  EXPECT_EQ(moves, 0);
}

TEST_F(ImageFormTest, DragMoveHandlerMayChangeThePointOrFailQuietly) {
  TvogImage* image = NewImage(TGraphicStyle::gsImage);
  image->OnvogMouseMove = [](TObject*, TShiftState, int&, int& y) { y = 5; };  // horizontal only
  Drag(image, 5, 5, 30, 10);
  EXPECT_EQ(image->Left(), 40);
  EXPECT_EQ(image->Top(), 10);
  // A failure of any kind skips that move only; the application hears nothing of it.
  int reported = 0;
  Application->OnException = [&reported](TObject*, const std::exception&) { ++reported; };
  const std::function<void()> failures[] = {[] { throw Exception("refused"); },
                                            [] { throw std::runtime_error("refused"); }, [] { throw 42; }};
  for (const auto& fail : failures) {
    image->SetLeft(40);
    int moves = 0;
    image->OnvogMouseMove = [&](TObject*, TShiftState, int&, int&) {
      if (++moves == 1) fail();
    };
    Wait(1000);  // the press is no double click
    Drag(image, 5, 5, 30, 10, false);
    ASSERT_TRUE(image->Solvane()->Dragging);
    EXPECT_EQ(image->Left(), 40) << "the failing move is skipped";
    Desktop->MoveMouse(At(image, 25, 5));
    Application->ProcessMessages();
    EXPECT_EQ(image->Left(), 60) << "the drag goes on";
    Up(image, 25, 5);
  }
  Application->OnException = nullptr;
  EXPECT_EQ(reported, 0);
}

TEST_F(ImageFormTest, StickyTopEdgeSnapsOnlyInsideTheGap) {
  struct Case {
    int top;
    int landed;
    bool snapped;
  };
  for (const Case& c : {Case{-15, 0, true}, Case{19, 0, true}, Case{20, 20, false}}) {
    Form->SetBounds(100, 100, 300, 200);
    TvogImage* image = NewImage(TGraphicStyle::gsForm);
    image->Solvane()->SetSticky(true);
    Drag(image, 5, 5, 0, c.top - 100);
    EXPECT_EQ(Form->Top(), c.landed) << c.top;
    EXPECT_EQ(image->SnappedTop(), c.snapped) << c.top;
    EXPECT_FALSE(image->SnappedLeft());
    image->Free();
  }
}

TEST_F(ImageFormTest, StickyRightTestDecidesAfterTheLeftOne) {
  Form->SetBounds(50, 300, 1014, 200);  // 10 pixels narrower than the work area
  TvogImage* image = NewImage(TGraphicStyle::gsForm);
  image->Solvane()->SetSticky(true);
  Drag(image, 5, 5, 3 - 50, 0);
  EXPECT_EQ(Form->Left(), 10);
  EXPECT_TRUE(image->SnappedLeft());
  EXPECT_TRUE(image->SnappedRight());
  image->Solvane()->SetSticky(false);
  Drag(image, 5, 5, 40, 0);
  EXPECT_FALSE(image->SnappedLeft() || image->SnappedRight()) << "a plain drag clears the flags";
}

TEST_F(ImageFormTest, StickyEdgesOfASecondMonitorSnapToOriginPlusExtent) {
  Form->Free();
  Desktop->SetDisplays({{0, 0, 1024, 768}, {1024, 100, 1824, 700}});
  Screen->DisplaysChanged();
  Application->ProcessMessages();
  Form = NewForm(1400, 300, 300, 200);
  TvogImage* image = NewImage(TGraphicStyle::gsForm);
  image->Solvane()->SetSticky(true);
  Drag(image, 5, 5, 1824 - 300 - 5 - 1400, 700 - 200 - 8 - 300);
  EXPECT_EQ(Form->Left(), 1524);
  EXPECT_EQ(Form->Top(), 500);
  EXPECT_TRUE(image->SnappedRight() && image->SnappedBottom());
}

TEST_F(ImageFormTest, OutlineDragMovesOnlyAtTheRelease) {
  TvogImage* image = NewImage(TGraphicStyle::gsForm);
  image->Solvane()->SetOutlineDrag(true);
  Drag(image, 5, 5, 30, 10, false);
  EXPECT_EQ(Form->Left(), 100) << "only the outline moves";
  Desktop->MouseUp(At(image, 5 + 30, 5 + 10));
  Application->ProcessMessages();
  EXPECT_EQ(Form->Left(), 130);
  EXPECT_EQ(Form->Top(), 110);

  TvogImage* plain = NewImage(TGraphicStyle::gsImage, 100, 20);
  plain->Solvane()->SetOutlineDrag(true);
  Drag(plain, 5, 5, -30, 15, false);
  EXPECT_EQ(plain->Left(), 100);
  Desktop->MouseUp(At(plain, 5 - 30, 5 + 15));
  Application->ProcessMessages();
  EXPECT_EQ(plain->Left(), 70);
  EXPECT_EQ(plain->Top(), 35);
}

TEST_F(ImageFormTest, BottomSnapUsesTheWorkArea) {
  TvogImage* image = NewImage(TGraphicStyle::gsForm);
  image->ReSnapBottom();
  const int bottom = image->MonitorRes()->TrueTop() + image->MonitorRes()->TrueHeight();
  ASSERT_GT(bottom, 700) << "the primary monitor above its taskbar";
  EXPECT_EQ(Form->Top(), bottom - 200);
  EXPECT_TRUE(image->SnappedBottom());
  Form->SetTop(400);
  image->CheckBottomSnap();
  EXPECT_FALSE(image->SnappedBottom());
  Form->SetTop(bottom - 200);
  image->CheckBottomSnap();
  EXPECT_TRUE(image->SnappedBottom());
}

class ShapedFormTest : public ImageFormTest {
 protected:
  // A lime picture with opaque runs: column 1 rows 5..9, column 3 rows 0..1 and row 11.
  TvogImage* ShapedImage() {
    TvogImage* image = NewImage(TGraphicStyle::gsTransparentForm, 3, 2, 4, 12);
    TBitmap* bitmap = image->Picture()->Bitmap();
    bitmap->SetSize(4, 12);
    bitmap->Canvas()->Brush()->SetColor(clLime);
    bitmap->Canvas()->FillRect(Rect(0, 0, 4, 12));
    bitmap->Canvas()->Brush()->SetColor(clNavy);
    bitmap->Canvas()->FillRect(Rect(1, 5, 2, 10));
    bitmap->Canvas()->FillRect(Rect(3, 0, 4, 2));
    bitmap->Canvas()->FillRect(Rect(3, 11, 4, 12));
    return image;
  }
  raster::Region Expected(const std::vector<raster::Rect>& imageRects) {
    TPoint origin = Form->ClientOrigin();
    int ox = origin.X - Form->Left() + 3, oy = origin.Y - Form->Top() + 2;
    std::vector<raster::Rect> rects;
    for (raster::Rect r : imageRects) rects.push_back({r.Left + ox, r.Top + oy, r.Right + ox, r.Bottom + oy});
    return raster::Region::FromRects(rects);
  }
};

TEST_F(ShapedFormTest, RegionCoversExactlyTheOpaqueRuns) {
  TvogImage* image = ShapedImage();
  image->Loaded();  // loading completes: a transparent form is shaped
  ASSERT_TRUE(Native(Form)->Shape.has_value());
  EXPECT_EQ(*Native(Form)->Shape, Expected({{1, 5, 2, 10}, {3, 0, 4, 2}, {3, 11, 4, 12}}));
}

TEST_F(ShapedFormTest, AllTransparentHidesTheFormAndNoTransparencyKeepsItsRectangle) {
  TvogImage* image = ShapedImage();
  image->Solvane()->TransparentColor = clNavy;  // now the lime is the opaque part
  image->CreateTransparentForm();
  ASSERT_TRUE(Native(Form)->Shape.has_value());
  EXPECT_EQ(*Native(Form)->Shape, Expected({{0, 0, 1, 12}, {1, 0, 2, 5}, {1, 10, 2, 12}, {2, 0, 3, 12},
                                           {3, 2, 4, 11}}));
  image->Picture()->Bitmap()->Canvas()->Brush()->SetColor(clNavy);
  image->Picture()->Bitmap()->Canvas()->FillRect(Rect(0, 0, 4, 12));
  image->CreateTransparentForm();
  ASSERT_TRUE(Native(Form)->Shape.has_value());
  EXPECT_TRUE(Native(Form)->Shape->IsEmpty());
  image->Solvane()->TransparentColor = clLime;
  image->CreateTransparentForm();
  EXPECT_EQ(*Native(Form)->Shape, Expected({{0, 0, 4, 12}}));
}

// Larger masks of both kinds the shaping meets: noise (every pixel lime or not at random, runs of all
// lengths) and a filled circle (long runs). The region must hold exactly the opaque pixels, which the
// union of its pixels one by one gives through another path.
TEST_F(ShapedFormTest, NoiseAndCircleMasksGiveTheRegionOfTheirOpaquePixels) {
  constexpr int kWidth = 301, kHeight = 83;  // wider than a strip of columns read at once
  std::mt19937 rng(7);
  const std::function<bool(int, int)> masks[] = {
      [&](int, int) { return (rng() & 1) != 0; },
      [](int x, int y) { return (x - 150) * (x - 150) / 9 + (y - 41) * (y - 41) < 37 * 37; },
  };
  for (const auto& opaque : masks) {
    TvogImage* image = NewImage(TGraphicStyle::gsTransparentForm, 3, 2, kWidth, kHeight);
    TBitmap* bitmap = image->Picture()->Bitmap();
    bitmap->SetSize(kWidth, kHeight);
    std::vector<raster::Rect> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool set = opaque(x, y);
        bitmap->Canvas()->SetPixel(x, y, set ? clNavy : clLime);
        if (set) pixels.push_back({x, y, x + 1, y + 1});
      }
    // Column by column, so that the expected region comes from the general union, not from bands.
    std::stable_sort(pixels.begin(), pixels.end(), [](const raster::Rect& a, const raster::Rect& b) { return a.Left < b.Left; });
    image->CreateTransparentForm();
    ASSERT_TRUE(Native(Form)->Shape.has_value());
    EXPECT_EQ(Native(Form)->Shape->Rects(), Expected(pixels).Rects());
    image->Free();
  }
}

// The colours are those the canvas's Pixel reads: in every format of the picture, through a clip of the
// canvas (outside it nothing is read, which is opaque), and past the picture's edges where the control is
// larger. A control without columns removes the shape.
TEST_F(ShapedFormTest, ColoursAreThoseTheCanvasReads) {
  const std::vector<raster::Rect> runs = {{1, 5, 2, 10}, {3, 0, 4, 2}, {3, 11, 4, 12}};
  for (TPixelFormat format : {TPixelFormat::pf24bit, TPixelFormat::pf16bit, TPixelFormat::pf32bit}) {
    SCOPED_TRACE(int(format));
    TvogImage* image = ShapedImage();
    image->Picture()->Bitmap()->SetPixelFormat(format);
    image->CreateTransparentForm();
    ASSERT_TRUE(Native(Form)->Shape.has_value());
    EXPECT_EQ(*Native(Form)->Shape, Expected(runs));
    image->Free();
  }
  TvogImage* image = ShapedImage();
  HRGN clip = CreateRectRgn(0, 0, 4, 6);
  SelectClipRgn(image->Picture()->Bitmap()->Canvas()->Handle(), clip);
  DeleteObject(clip);
  image->CreateTransparentForm();
  EXPECT_EQ(*Native(Form)->Shape, Expected({{1, 5, 2, 6}, {3, 0, 4, 2}, {0, 6, 4, 12}}));
  SelectClipRgn(image->Picture()->Bitmap()->Canvas()->Handle(), nullptr);
  image->SetBounds(3, 2, 6, 14);
  image->CreateTransparentForm();
  EXPECT_EQ(*Native(Form)->Shape, Expected({{1, 5, 2, 10}, {3, 0, 4, 2}, {3, 11, 4, 12}, {4, 0, 6, 14}, {0, 12, 4, 14}}));
  image->SetBounds(3, 2, 0, 14);
  image->CreateTransparentForm();
  EXPECT_FALSE(Native(Form)->Shape.has_value());
}

TEST_F(ShapedFormTest, LayeredWindowColourKeysInsteadOfARegion) {
  ASSERT_TRUE(IsLayeredWindowCapablePlatform());
  TvogImage* image = ShapedImage();
  auto* layered = new TvogLayeredWindow(Form);
  image->Solvane()->SetLayeredWindow(layered);
  image->Solvane()->TransparentColor = clNavy;
  image->CreateTransparentForm();
  EXPECT_EQ(layered->LayerColor(), clNavy);
  EXPECT_TRUE(layered->Active());
  EXPECT_FALSE(Native(Form)->Shape.has_value());
}

TEST_F(ShapedFormTest, LayeredShapingWithoutALayeredWindowDoesNothing) {
  ASSERT_TRUE(IsLayeredWindowCapablePlatform());
  TvogImage* image = ShapedImage();
  image->Solvane()->CreateTransparentFormUsingLayeredWindows();
  EXPECT_FALSE(Native(Form)->Shape.has_value());
  EXPECT_FALSE(Native(Form)->UseKey);
}

TEST_F(ShapedFormTest, NothingIsShapedInTheDesigner) {
  TvogImage* image = ShapedImage();
  Form->SetDesigning(true);
  image->CreateTransparentForm();
  EXPECT_FALSE(Native(Form)->Shape.has_value());
}

TEST_F(ImageFormTest, ButtonHandsATransparentPressToTheImageBelow) {
  TvogImage* image = NewImage(TGraphicStyle::gsForm, 0, 0, 100, 100);
  auto* button = new TvogButton(Form);
  button->SetParent(Form);
  button->SetBounds(20, 20, 16, 16);
  button->SetFlatState(TFlatState::fsSuperFlat);
  button->SetTransferMouseClicks(true);
  auto glyph = std::make_unique<TBitmap>();
  glyph->SetSize(16, 16);
  glyph->Canvas()->Brush()->SetColor(clOlive);
  glyph->Canvas()->FillRect(Rect(0, 0, 16, 16));
  glyph->Canvas()->Brush()->SetColor(clNavy);
  glyph->Canvas()->FillRect(Rect(4, 4, 12, 12));
  button->SetGlyph(glyph.get());
  Drag(button, 1, 1, 30, 10);  // a transparent glyph pixel
  EXPECT_EQ(Form->Left(), 130);
  EXPECT_EQ(Form->Top(), 110);
  EXPECT_FALSE(button->Pressed());
  EXPECT_EQ(image->Left(), 0);
}

}  // namespace

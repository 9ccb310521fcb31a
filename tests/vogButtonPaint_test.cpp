// What the speed button paints: frames of the three looks at run time and in the designer,
// the exclusive checkerboard, the press offset and the disabled look.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "forms/WindowManager.h"
#include "support/DesktopFixture.h"
#include "vogButton.h"

using namespace vcl;
using namespace vog;

namespace {

constexpr TColor kFormColor = 0x00406080;

class ButtonPaintTest : public vcl::test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetBounds(50, 50, 200, 150);
    Form->SetColor(kFormColor);
    Form->Show();
    Button = new TvogButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(20, 20, 25, 25);
  }
  void TearDown() override {
    Form->Free();
    DesktopTest::TearDown();
  }
  TColor At(int x, int y) { return ColorAt(Button, x, y); }
  // Makes the button hot the way the mouse does.
  void Hover() { Move(Button, 10, 10); }
  // A strip of n cells of 8 x 8, cell k in its own colour, the bottom-left pixel of each
  // (the automatic transparent colour) olive.
  static std::unique_ptr<TBitmap> Strip(int n) {
    const TColor colors[] = {clRed, clGreen, clBlue, clLime, clAqua};
    auto b = std::make_unique<TBitmap>();
    b->SetSize(8 * n, 8);
    for (int k = 0; k < n; ++k) {
      b->Canvas()->Brush()->SetColor(colors[k]);
      b->Canvas()->FillRect(Bounds(8 * k, 0, 8, 8));
      b->Canvas()->SetPixel(8 * k, 7, clOlive);
    }
    return b;
  }
  TForm* Form = nullptr;
  TvogButton* Button = nullptr;
};

TEST_F(ButtonPaintTest, AFreshButtonIsARaisedOpaquePushButtonWithoutCaption) {
  EXPECT_EQ(Button->Width(), 25);
  EXPECT_TRUE(Button->ControlStyle().Contains(TControlStyleItem::csOpaque));
  EXPECT_EQ(Button->ControlStyle().Bits(), 0xC2u);
  EXPECT_EQ(Button->Caption(), "");
  Button->SetName("Named");
  EXPECT_EQ(Button->Caption(), "");  // no csSetCaption
  EXPECT_EQ(At(0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(At(1, 1), ColorToRGB(cl3DLight));
  EXPECT_EQ(At(24, 24), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(At(23, 23), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(12, 12), ColorToRGB(clBtnFace));
  Down(Button, 10, 10);
  EXPECT_EQ(At(0, 0), ColorToRGB(clBtnShadow));  // pushed while held
  EXPECT_EQ(At(1, 1), ColorToRGB(cl3DDkShadow));
  Up(Button, 10, 10);
}

TEST_F(ButtonPaintTest, FlatBordersAppearOnlyWhenHotOrDown) {
  struct Case {
    TFlatState Look;
    TFlatBorderStyle Border;
    TColor Cold, Hot;  // the colour of pixel (0, 1)
  };
  const TColor inverted = ~ColorToRGB(kFormColor) & 0xFFFFFF;
  const Case cases[] = {
      {TFlatState::fsFlat, TFlatBorderStyle::fbsDefault, kFormColor, ColorToRGB(clBtnHighlight)},
      {TFlatState::fsFlat, TFlatBorderStyle::fbsFocusRect, kFormColor, inverted},
      {TFlatState::fsFlat, TFlatBorderStyle::fbsNone, kFormColor, kFormColor},
      {TFlatState::fsSuperFlat, TFlatBorderStyle::fbsDefault, kFormColor, kFormColor},
  };
  for (const Case& c : cases) {
    Button->SetFlatState(c.Look);
    Button->SetFlatBorderStyle(c.Border);
    Move(Form, 150, 100);
    SCOPED_TRACE(int(c.Look) * 10 + int(c.Border));
    EXPECT_FALSE(Button->ControlStyle().Contains(TControlStyleItem::csOpaque));
    EXPECT_EQ(At(1, 0), c.Cold);  // x + y odd: untouched by a focus rectangle
    EXPECT_EQ(At(0, 0), c.Cold);
    Hover();
    EXPECT_EQ(At(0, 0), c.Hot);
  }
  // Down with the default border: the sunken edge.
  Button->SetFlatState(TFlatState::fsFlat);
  Button->SetFlatBorderStyle(TFlatBorderStyle::fbsDefault);
  Down(Button, 10, 10);
  EXPECT_EQ(At(0, 0), ColorToRGB(clBtnShadow));
  Up(Button, 10, 10);
}

TEST_F(ButtonPaintTest, EveryFlatLookShowsItsBorderInTheDesigner) {
  Form->SetDesigning(true);
  ASSERT_TRUE(Button->IsDesigning());
  for (TFlatState look : {TFlatState::fsFlat, TFlatState::fsSuperFlat})
    for (TFlatBorderStyle border : {TFlatBorderStyle::fbsDefault, TFlatBorderStyle::fbsNone}) {
      Button->SetFlatState(look);
      Button->SetFlatBorderStyle(border);
      EXPECT_EQ(At(0, 0), ColorToRGB(clBtnHighlight)) << int(look) << int(border);
    }
}

TEST_F(ButtonPaintTest, ExclusiveButtonsShowTheCheckerboardOrTheExclusiveCell) {
  Button->SetGroupIndex(1);
  Button->SetDown(true);
  for (int cells : {1, 2, 3}) {
    Button->SetGlyph(Strip(cells).get());
    // The pattern follows the window surface: clBtnHighlight where x + y is even there.
    TPoint inWindow = Form->ScreenToClient(Button->ClientToScreen({3, 3}));
    TRect insets = Form->NonClientInsets();
    int phase = (inWindow.X + insets.Left + inWindow.Y + insets.Top) % 2;
    EXPECT_EQ(At(3, 3), ColorToRGB(phase == 0 ? clBtnHighlight : clBtnFace)) << cells;
    EXPECT_EQ(At(4, 3), ColorToRGB(phase == 0 ? clBtnFace : clBtnHighlight)) << cells;
  }
  for (int cells : {4, 5}) {
    Button->SetGlyph(Strip(cells).get());
    EXPECT_EQ(At(12, 12), clLime) << cells;  // cell 3, in the middle of the face
    EXPECT_EQ(At(3, 3), ColorToRGB(clBtnFace)) << cells;
  }
  // A flat exclusive button under the mouse shows no checkerboard.
  Button->SetGlyph(Strip(1).get());
  Button->SetFlatState(TFlatState::fsFlat);
  Hover();
  EXPECT_EQ(At(3, 3), kFormColor);
  EXPECT_EQ(At(4, 3), kFormColor);
}

TEST_F(ButtonPaintTest, APressedButtonShiftsItsContentByOnePixel) {
  Button->SetGlyph(Strip(1).get());  // centred: (25 - 4 - 8 + 1) div 2 + 2 = 9 from the left
  EXPECT_EQ(At(8, 8), ColorToRGB(clBtnFace));
  EXPECT_EQ(At(9, 9), clRed);
  Down(Button, 3, 3);
  EXPECT_EQ(At(9, 9), ColorToRGB(clBtnFace));
  EXPECT_EQ(At(10, 10), clRed);
  Up(Button, 3, 3);
  Button->SetSimulatePress(false);
  Down(Button, 3, 3);
  EXPECT_EQ(At(9, 9), clRed);
  Up(Button, 3, 3);
}

TEST_F(ButtonPaintTest, DisabledButtonsEmbossTheirOneCellGlyph) {
  auto glyph = std::make_unique<TBitmap>();
  glyph->SetSize(8, 8);
  glyph->Canvas()->Brush()->SetColor(clWhite);
  glyph->Canvas()->FillRect(Rect(0, 0, 8, 8));
  glyph->Canvas()->SetPixel(3, 3, clBlack);
  Button->SetGlyph(glyph.get());
  Button->SetEnabled(false);
  EXPECT_EQ(Button->State(), TButtonState::bsDisabled);
  EXPECT_EQ(At(9 + 3, 9 + 3), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(9 + 4, 9 + 4), ColorToRGB(clBtnHighlight));
  // A down group button that is disabled and enabled again paints exclusive.
  Button->SetGroupIndex(1);
  Button->SetDown(true);
  Button->SetEnabled(true);
  Application->ProcessMessages();
  EXPECT_EQ(Button->State(), TButtonState::bsExclusive);
}

TEST_F(ButtonPaintTest, SettersClampAndIgnoreAsTheyShould) {
  Button->SetMargin(3);
  Button->SetMargin(-2);
  EXPECT_EQ(Button->Margin(), 3);
  Button->SetMargin(-1);
  EXPECT_EQ(Button->Margin(), -1);
  Button->SetNumGlyphs(9);
  EXPECT_EQ(Button->NumGlyphs(), 5);
  Button->SetNumGlyphs(0);
  EXPECT_EQ(Button->NumGlyphs(), 5);
  Button->SetRolloverIndex(77);
  EXPECT_EQ(Button->RolloverIndex(), 77);
}

// A paint presents only what it drew; what the desktop shows stays the whole window as drawn,
// through hover, press, a caption, a move, drawing outside a paint and a new form size.
TEST_F(ButtonPaintTest, TheShownFormStaysTheWindowsPixelsThroughPartialPresents) {
  Button->SetFlatState(TFlatState::fsFlat);
  Button->SetGlyph(Strip(1).get());
  const std::function<void()> steps[] = {
      [&] { Hover(); },
      [&] { Down(Button, 10, 10); },
      [&] { Up(Button, 10, 10); Button->SetCaption("Go"); Button->Repaint(); },
      [&] { Button->SetBounds(90, 60, 60, 30); Application->ProcessMessages(); },
      [&] { Form->Canvas()->Brush()->SetColor(clLime); Form->Canvas()->FillRect(Rect(5, 5, 15, 15)); Application->ProcessMessages(); },
      [&] { Form->SetBounds(50, 50, 220, 170); Application->ProcessMessages(); },
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i]();
    const forms::TWindowRecord* window = forms::TWindowManager::Instance().Find(Form->Handle());
    ASSERT_NE(window, nullptr);
    const raster::Surface shown = Snapshot(Form);
    ASSERT_EQ(shown.Width, window->Surface.Width);
    ASSERT_EQ(shown.Height, window->Surface.Height);
    for (int y = 0; y < shown.Height; ++y)
      for (int x = 0; x < shown.Width; ++x)
        ASSERT_EQ(raster::GetPixel(shown, x, y), raster::GetPixel(window->Surface, x, y)) << "step " << i << " at " << x << "," << y;
  }
}

}  // namespace

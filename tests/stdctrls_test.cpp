// Labels and push buttons on a form of the headless desktop: a label's size, text placement,
// background and disabled look, accelerators, and buttons that close modal dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "support/FormFixture.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

class StdCtrlsTest : public vcl::test::FormTest {
 protected:
  void TearDown() override {
    Application->OnModalBegin = nullptr;
    FormTest::TearDown();
  }
};

int TextWidthOf(const std::string& text) {
  TBitmap bitmap;  // its canvas has the default font, as the form
  return bitmap.Canvas()->TextWidth(text);
}

TEST_F(StdCtrlsTest, AnAutoSizedLabelTakesTheSizeOfItsCaption) {
  struct Case {
    const char* Caption;
    const char* Shown;  // the widest line as drawn
    int Lines;
  } cases[] = {
      {"Label1", "Label1", 1}, {"", " ", 1},    {"&Close", "Close", 1},
      {"&", " ", 1},           {"a&&b", "a&b", 1}, {"Top\nBottom", "Bottom", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    auto* label = Add<TLabel>(Form, Bounds(10, 10, 65, 17));
    label->SetCaption("seed");
    label->SetCaption(c.Caption);
    EXPECT_EQ(label->Width(), TextWidthOf(c.Shown));
    EXPECT_EQ(label->Height(), 13 * c.Lines);
    label->Free();
  }
  EXPECT_EQ(TextWidthOf("Label1"), 32);  // the metrics of the classic 8-point sans

  // A right-justified label keeps its right edge; without AutoSize the size stays.
  auto* right = Add<TLabel>(Form, Bounds(100, 10, 65, 17));
  right->SetAlignment(TAlignment::taRightJustify);
  right->SetCaption("Label1");
  EXPECT_EQ(right->Left() + right->Width(), 165);
  right->SetCaption("L");
  EXPECT_EQ(right->Left() + right->Width(), 165);
  right->SetAutoSize(false);
  right->SetCaption("A much longer caption");
  EXPECT_EQ(right->Width(), TextWidthOf("L"));
}

TEST_F(StdCtrlsTest, AlignmentAndLayoutPlaceTheTextInsideTheLabel) {
  auto* label = Add<TLabel>(Form, Bounds(10, 10, 100, 40));
  label->SetAutoSize(false);
  label->SetCaption("WW");
  for (TAlignment alignment : {TAlignment::taLeftJustify, TAlignment::taRightJustify, TAlignment::taCenter}) {
    for (auto [layout, cellTop] : {std::pair{TTextLayout::tlTop, 0}, std::pair{TTextLayout::tlCenter, 13},
                                   std::pair{TTextLayout::tlBottom, 27}}) {
      SCOPED_TRACE(testing::Message() << int(alignment) << "/" << int(layout));
      label->SetAlignment(alignment);
      label->SetLayout(layout);
      TRect ink = Pixels(label).InkBounds(Rect(0, 0, 100, 40), clWhite);
      ASSERT_FALSE(ink.IsEmpty());
      EXPECT_GE(ink.Top, cellTop);
      EXPECT_LE(ink.Bottom, cellTop + 13);
      int width = TextWidthOf("WW");
      switch (alignment) {
        // A glyph may reach a pixel past its advance.
        case TAlignment::taLeftJustify: EXPECT_LE(ink.Left, 1); EXPECT_LE(ink.Right, width + 1); break;
        case TAlignment::taRightJustify: EXPECT_GE(ink.Right, 99); EXPECT_GE(ink.Left, 99 - width); break;
        case TAlignment::taCenter: EXPECT_NEAR(ink.Left + ink.Right, 100, 3); break;
      }
    }
  }
}

TEST_F(StdCtrlsTest, AnOpaqueLabelFillsItsColourATransparentOneShowsTheParent) {
  auto* label = Add<TLabel>(Form, Bounds(10, 10, 60, 20));
  label->SetAutoSize(false);
  EXPECT_EQ(Pixels(label).At(50, 15), clWhite);  // the parent's colour
  label->SetColor(clYellow);
  EXPECT_EQ(Pixels(label).At(50, 15), clYellow);
  label->SetTransparent(true);
  EXPECT_EQ(Pixels(label).At(50, 15), clWhite);
}

TEST_F(StdCtrlsTest, ADisabledLabelIsEmbossed) {
  Form->SetColor(clBtnFace);
  auto* label = Add<TLabel>(Form, Bounds(10, 10, 60, 20));
  label->SetAutoSize(false);
  label->SetCaption("HHH");
  struct Ink {
    TRect Light, Dark;  // pixels brighter than the face (the highlight copy) and darker (the text)
    int Darkest = 255;
  };
  auto ink = [&] {
    auto px = Pixels(label);
    Ink result;
    int face = ColorToRGB(clBtnFace) & 0xFF;  // grey: one channel tells
    for (int y = 0; y < label->Height(); ++y)
      for (int x = 0; x < label->Width(); ++x) {
        int c = px.At(x, y) & 0xFF;
        if (c > face) UnionRect(result.Light, result.Light, Rect(x, y, x + 1, y + 1));
        if (c < face) UnionRect(result.Dark, result.Dark, Rect(x, y, x + 1, y + 1));
        result.Darkest = std::min(result.Darkest, c);
      }
    return result;
  };
  Ink enabled = ink();
  EXPECT_TRUE(enabled.Light.IsEmpty());
  EXPECT_LT(enabled.Darkest, 0x10);  // black text
  label->SetEnabled(false);
  Ink disabled = ink();
  ASSERT_FALSE(disabled.Dark.IsEmpty());
  EXPECT_EQ(disabled.Light.Right, disabled.Dark.Right + 1);
  EXPECT_EQ(disabled.Light.Bottom, disabled.Dark.Bottom + 1);
  EXPECT_NEAR(disabled.Darkest, ColorToRGB(clBtnShadow) & 0xFF, 6);
}

TEST_F(StdCtrlsTest, ALabelsAcceleratorFocusesItsFocusControl) {
  struct Case {
    char32_t Char;
    uint32_t Modifiers;
    bool ShowAccelChar;
    bool Focuses;
  } cases[] = {
      {'n', 0, true, true}, {'N', backend::ModAlt, true, true}, {'m', 0, true, false}, {'n', 0, false, false},
  };
  auto* target = Add<TButton>(Form, Bounds(100, 10, 75, 25));
  auto* label = Add<TLabel>(Form, Bounds(10, 10, 60, 20));
  label->SetCaption("&Name");
  label->SetFocusControl(target);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << char(c.Char) << c.Modifiers << c.ShowAccelChar);
    Form->SetActiveControl(nullptr);
    label->SetShowAccelChar(c.ShowAccelChar);
    Desktop->TypeChar(c.Char, c.Modifiers);
    Application->ProcessMessages();
    EXPECT_EQ(Form->ActiveControl() == target, c.Focuses);
  }
  target->Free();
  EXPECT_EQ(label->FocusControl(), nullptr);
}

// A dialog with a Default button (mrOk) and a Cancel button whose caption has an accelerator.
class ButtonDialogTest : public StdCtrlsTest {
 protected:
  void SetUp() override {
    StdCtrlsTest::SetUp();
    Dialog = new TForm(nullptr);
    Dialog->SetBorderStyle(TFormBorderStyle::bsDialog);
    Dialog->SetBounds(150, 150, 200, 100);
    Ok = Add<TButton>(Dialog, Bounds(10, 40, 75, 25));
    Ok->SetCaption("OK");
    Ok->SetDefault(true);
    Ok->SetModalResult(mrOk);
    Close = Add<TButton>(Dialog, Bounds(100, 40, 75, 25));
    Close->SetCaption("&Close");
    Close->SetCancel(true);
    Close->SetModalResult(mrCancel);
    for (TButton* b : {Ok, Close}) b->OnClick = [this](TObject* sender) { Clicked.push_back(sender); };
  }
  void TearDown() override {
    Dialog->Free();
    StdCtrlsTest::TearDown();
  }
  TForm* Dialog = nullptr;
  TButton* Ok = nullptr;
  TButton* Close = nullptr;
  std::vector<TObject*> Clicked;
};

TEST_F(ButtonDialogTest, DialogKeysAndAcceleratorsCloseAModalDialog) {
  enum Which { kNone, kOk, kClose };
  struct Case {
    const char* Name;
    std::function<void(backend::HeadlessDesktop&)> Input;
    Which Focus;
    TModalResult Result;
    Which Clicked;
  } cases[] = {
      {"Esc clicks the Cancel button", [](auto& d) { d.KeyDown(VK_ESCAPE); }, kNone, mrCancel, kClose},
      {"Return clicks the Default button", [](auto& d) { d.KeyDown(VK_RETURN); }, kNone, mrOk, kOk},
      {"Return clicks the focused button", [](auto& d) { d.KeyDown(VK_RETURN); }, kClose, mrCancel, kClose},
      {"the accelerator clicks its button", [](auto& d) { d.TypeChar('c'); }, kNone, mrCancel, kClose},
      {"Space clicks the focused button", [](auto& d) { d.KeyDown(VK_SPACE), d.KeyUp(VK_SPACE); }, kOk, mrOk, kOk},
  };
  auto button = [&](Which w) -> TButton* { return w == kOk ? Ok : w == kClose ? Close : nullptr; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Clicked.clear();
    Dialog->SetActiveControl(button(c.Focus));
    Application->OnModalBegin = [&](TObject*) { c.Input(*Desktop); };
    EXPECT_EQ(Dialog->ShowModal(), c.Result);
    EXPECT_EQ(Clicked, std::vector<TObject*>{button(c.Clicked)});
    EXPECT_FALSE(Dialog->Visible());
  }
}

TEST_F(StdCtrlsTest, AClickSetsTheFormsModalResultBeforeOnClick) {
  auto* yes = Add<TButton>(Form, Bounds(10, 10, 75, 25));
  yes->SetModalResult(mrYes);
  auto* plain = Add<TButton>(Form, Bounds(100, 10, 75, 25));
  std::vector<TModalResult> seen;
  for (TButton* b : {yes, plain}) b->OnClick = [&](TObject*) { seen.push_back(Form->ModalResult()); };
  Click(yes, 5, 5);
  Form->SetModalResult(mrNo);
  Click(plain, 5, 5);  // mrNone leaves the form's result alone
  EXPECT_EQ(seen, (std::vector<TModalResult>{mrYes, mrNo}));
  EXPECT_EQ(Form->ModalResult(), mrNo);
}

TEST_F(StdCtrlsTest, AButtonLooksPushedWhileThePressStaysInside) {
  auto* button = Add<TButton>(Form, Bounds(20, 20, 75, 25));
  button->SetCaption("OK");
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  const TColor highlight = ColorToRGB(clBtnHighlight), shadow = ColorToRGB(clBtnShadow), frame = ColorToRGB(clWindowFrame);
  EXPECT_EQ(Pixels(button).At(0, 0), highlight);  // raised, no focus
  Down(button, 30, 10);
  EXPECT_EQ(Form->ActiveControl(), button);
  EXPECT_EQ(Pixels(button).At(0, 0), frame);  // the focused button's dark frame
  EXPECT_EQ(Pixels(button).At(1, 1), shadow);  // flat while pushed
  Move(button, 100, 10);
  EXPECT_EQ(Pixels(button).At(1, 1), highlight);  // raised again outside
  Move(button, 30, 10);
  EXPECT_EQ(Pixels(button).At(1, 1), shadow);
  Move(button, 100, 10);
  Up(button, 100, 10);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Pixels(button).At(1, 1), highlight);
  // The focus rectangle runs four pixels inside the edge, dotted.
  auto px = Pixels(button);
  EXPECT_NE(px.At(4, 10) == ColorToRGB(clBtnFace), px.At(4, 11) == ColorToRGB(clBtnFace));
}

}  // namespace

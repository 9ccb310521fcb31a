// The marquee on the headless desktop: where its text is frame by frame on the virtual
// clock, the still caption of smart mode, the initial pause, changes while it runs, the
// states in which it draws nothing, mouse presses, and form files.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>

#include "raster/Surface.h"
#include "support/DesktopFixture.h"
#include "vcl/Forms.h"
#include "vogImage.h"
#include "vogScrollText.h"

using namespace vcl;
using namespace vog;

namespace {

constexpr TColor kFormColor = 0x00406080;
constexpr TColor kTextBack = clYellow;
constexpr int kRowHeight = 13;  // the default font's text height

// Paint is protected: the drawing can be asked for directly here.
class TPaintableScrollText : public TvogScrollText {
 public:
  using TvogScrollText::TvogScrollText;
  using TvogScrollText::Paint;
};

class ScrollTextTest : public vcl::test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetName("Form");
    Form->SetBounds(50, 50, 300, 200);
    Form->SetColor(kFormColor);
    Form->Show();
    Text = NewMarquee(Form);
  }
  void TearDown() override {
    vcl::Free(Form);
    DesktopTest::TearDown();
  }
  static TvogScrollText* NewMarquee(TForm* form) {
    auto* text = new TvogScrollText(form);
    text->SetName("Marquee");
    text->SetParent(form);
    text->SetBounds(20, 20, 100, 20);
    text->SetColor(kTextBack);
    return text;
  }
  // What each column of the marquee shows in its text row: 'f' the form only, 'b' the text
  // background only, 'i' ink of a glyph.
  std::string Columns() {
    raster::Surface s = Snapshot(Form);
    std::string row;
    for (int x = 0; x < Text->Width(); ++x) {
      char kind = 'f';
      for (int y = 1; y <= kRowHeight; ++y) {
        TColor c = PixelAt(s, x, y);
        if (c != kFormColor && c != kTextBack) kind = 'i';
        else if (c == kTextBack && kind == 'f') kind = 'b';
      }
      row += kind;
    }
    return row;
  }
  TColor PixelAt(const raster::Surface& s, int x, int y) {
    TPoint p = Text->ClientToScreen({x, y});
    return TColor(raster::PixelToRgb(raster::GetPixel(s, p.X - Form->Left(), p.Y - Form->Top())));
  }
  std::set<int> InkColumns() {
    std::string row = Columns();
    std::set<int> ink;
    for (int x = 0; x < int(row.size()); ++x)
      if (row[size_t(x)] == 'i') ink.insert(x);
    return ink;
  }
  int RowWidth() { return Text->Canvas()->TextWidth(Text->Caption() + Text->Spacer()); }
  // The ink columns of a row of copies whose first copy starts at `offset`, from the ink
  // of the row drawn at offset 0.
  std::set<int> InkAt(const std::set<int>& atZero, int w, int offset) {
    std::set<int> ink;
    for (int x = 0; x < Text->Width(); ++x)
      if (atZero.count(((x - offset) % w + w) % w)) ink.insert(x);
    return ink;
  }
  // A scrolling marquee without pause and smart mode, drawn once at offset 0.
  void StartScrolling(const std::string& caption, uint16_t step = 1) {
    Text->SetInitialPause(0);
    Text->SetSmartScroll(false);
    Text->SetStep(step);
    Text->SetCaption(caption);
    Text->SetScrolling(true);
    Application->ProcessMessages();
  }
  TForm* Form = nullptr;
  TvogScrollText* Text = nullptr;
};

TEST_F(ScrollTextTest, StartsAsASmallStillMarqueeWaitingForItsPause) {
  TvogScrollText fresh(nullptr);
  EXPECT_EQ((TPoint{fresh.Width(), fresh.Height()}), (TPoint{30, 13}));
  EXPECT_EQ(fresh.Caption(), "");
  EXPECT_EQ(fresh.Spacer(), "... ");
  EXPECT_EQ(fresh.ScrollOffset(), 0);
  EXPECT_TRUE(fresh.PauseTimer()->Enabled());
  EXPECT_EQ(fresh.PauseTimer()->Interval(), 500u);
  EXPECT_FALSE(fresh.ScrollTimer()->Enabled());
  EXPECT_EQ(fresh.ScrollTimer()->Interval(), 30u);
}

// ---------------------------------------------------------------------------------------
// Frames on the virtual clock

struct StepCase {
  int fixed;  // Step = fixed + periods * row width
  int periods;
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.fixed << " + " << c.periods << " periods"; }
};

class ScrollStepTest : public ScrollTextTest, public ::testing::WithParamInterface<StepCase> {};

// Each tick moves the copies left by Step and the offset wraps by one period, so with Step 1
// it runs 0, -1 ... -w and then -1; steps wider than a period stay within one period too.
TEST_P(ScrollStepTest, EveryTickMovesTheRowLeftByStepAndWraps) {
  Text->SetSpacer("     ");
  StartScrolling("I");
  const int w = RowWidth();
  std::set<int> atZero = InkColumns();
  atZero.erase(atZero.lower_bound(w), atZero.end());  // the ink of the first copy
  ASSERT_FALSE(atZero.empty());
  const int step = GetParam().fixed + GetParam().periods * w;
  Text->SetStep(uint16_t(step));
  int expected = 0;
  for (int tick = 1; tick <= w + 2; ++tick) {
    Wait(30);
    expected -= step;
    if (step <= w) {
      if (expected < -w) expected += w;
      ASSERT_EQ(Text->ScrollOffset(), expected) << "tick " << tick;
    } else {
      ASSERT_GE(Text->ScrollOffset(), -w);
      ASSERT_LE(Text->ScrollOffset(), 0);
    }
    ASSERT_EQ(InkColumns(), InkAt(atZero, w, expected % w)) << "tick " << tick;
  }
  if (step == 1) {
    EXPECT_EQ(Text->ScrollOffset(), -2);  // -w after w ticks, then -1, -2
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, ScrollStepTest,
                         ::testing::Values(StepCase{1, 0}, StepCase{7, 0}, StepCase{3, 2}));

TEST_F(ScrollTextTest, TheRowIsDrawnOverTheOldFrameAcrossTheWholeWidth) {
  StartScrolling("Wide marquee text");
  Wait(30 * 5);
  const std::string row = Columns();
  EXPECT_EQ(row.find('f'), std::string::npos) << row;  // copies fill the row to the right edge
  EXPECT_EQ(PixelAt(Snapshot(Form), 5, 0), kFormColor);  // the top line stays the parent's
  EXPECT_EQ(PixelAt(Snapshot(Form), 5, kRowHeight + 1), kFormColor);
}

// ---------------------------------------------------------------------------------------
// Smart mode

TEST_F(ScrollTextTest, AFittingCaptionStandsStillAtOneOneInSmartMode) {
  Text->SetInitialPause(0);
  Text->SetCaption("Hi");
  Text->SetScrolling(true);
  const int tw = Text->Canvas()->TextWidth("Hi");
  const std::string still = Columns();
  EXPECT_EQ(still[0], 'f');
  EXPECT_EQ(PixelAt(Snapshot(Form), 2, 0), kFormColor);  // the text's top is row 1
  EXPECT_NE(PixelAt(Snapshot(Form), 2, 1), kFormColor);
  EXPECT_EQ(still.substr(1, size_t(tw)).find('f'), std::string::npos) << still;
  EXPECT_EQ(still.substr(size_t(tw) + 1), std::string(size_t(Text->Width() - tw - 1), 'f'));
  Wait(30 * 20);
  EXPECT_EQ(Columns(), still);
  EXPECT_EQ(Text->ScrollOffset(), 0);

  Text->SetSmartScroll(false);  // repaints: the short caption now repeats and moves
  Application->ProcessMessages();
  EXPECT_EQ(Columns().find('f'), std::string::npos);
  Wait(30);
  EXPECT_EQ(Text->ScrollOffset(), -1);
}

TEST_F(ScrollTextTest, ACaptionWiderThanTheControlScrollsInSmartMode) {
  Text->SetInitialPause(0);
  Text->SetCaption("A caption far wider than the marquee");
  Text->SetScrolling(true);
  Wait(30 * 3);
  EXPECT_EQ(Text->ScrollOffset(), -3);
}

struct FontCase {
  int widthMargin;  // the control's width against the caption's width in the default font
  int newSize;      // the font size set while the marquee runs
  bool moves;       // whether the caption then scrolls
  friend void PrintTo(const FontCase& c, std::ostream* os) { *os << c.widthMargin << " to size " << c.newSize; }
};

class ScrollTextFontTest : public ScrollTextTest, public ::testing::WithParamInterface<FontCase> {};

// A new font repaints the marquee and its caption is measured again: one that no longer
// fits starts to scroll, one that now fits stands still at (1, 1).
TEST_P(ScrollTextFontTest, AFontChangeMeasuresTheCaptionAgain) {
  const std::string caption = "A caption of some length";
  Text->SetInitialPause(0);
  Text->SetCaption(caption);
  Text->SetWidth(Text->Canvas()->TextWidth(caption) + GetParam().widthMargin);
  Text->SetScrolling(true);
  Wait(30 * 3);
  ASSERT_EQ(Text->ScrollOffset() != 0, !GetParam().moves);
  Text->Font()->SetSize(GetParam().newSize);
  Application->ProcessMessages();
  const int64_t before = Text->ScrollOffset();
  Wait(30 * 3);
  if (GetParam().moves) {
    EXPECT_EQ(Text->ScrollOffset(), before - 3);
  } else {
    EXPECT_EQ(Text->ScrollOffset(), before);
    EXPECT_EQ(Columns()[0], 'f');  // the still caption starts at x = 1
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, ScrollTextFontTest,
                         ::testing::Values(FontCase{5, 16, true}, FontCase{-5, 5, false}));

// ---------------------------------------------------------------------------------------
// The initial pause and changes while running

TEST_F(ScrollTextTest, SettingTheCaptionRestartsTheInitialPause) {
  StartScrolling("Paused");
  Text->SetInitialPause(100);  // a new value starts the pause now
  Wait(90);
  EXPECT_EQ(Text->ScrollOffset(), 0);  // ticks at 30, 60 and 90 waited
  Wait(30);
  EXPECT_EQ(Text->ScrollOffset(), -1);  // the pause ended at 100, the tick at 120 moved
  Wait(60);
  EXPECT_EQ(Text->ScrollOffset(), -3);

  Text->SetCaption("Paused");  // the same text: back to 0, and the pause starts over
  EXPECT_EQ(Text->ScrollOffset(), 0);
  EXPECT_TRUE(Text->PauseTimer()->Enabled());
  Wait(90);
  EXPECT_EQ(Text->ScrollOffset(), 0);
  Wait(30);
  EXPECT_EQ(Text->ScrollOffset(), -1);

  Text->SetInitialPause(1000);
  Wait(60);
  EXPECT_EQ(Text->ScrollOffset(), -1);
  Text->SetInitialPause(0);  // ends the pause at once
  Wait(30);
  EXPECT_EQ(Text->ScrollOffset(), -2);
  Text->SetCaption("Other");  // without a pause the text moves at the next tick
  Wait(30);
  EXPECT_EQ(Text->ScrollOffset(), -1);
}

struct CaptionPath {
  const char* name;
  std::function<void(TvogScrollText*, const std::string&)> set;
  friend void PrintTo(const CaptionPath& c, std::ostream* os) { *os << c.name; }
};

class ScrollTextCaptionTest : public ScrollTextTest, public ::testing::WithParamInterface<CaptionPath> {};

// However the caption is set, the marquee's own setter runs: the new text shows, the row
// goes back to offset 0 and the initial pause starts over, even for the same text.
TEST_P(ScrollTextCaptionTest, EveryPathReachesTheMarqueesSetter) {
  StartScrolling("Old text");
  Text->SetInitialPause(100);
  for (const std::string caption : {"New text", "New text"}) {
    SCOPED_TRACE(caption);
    Wait(100 + 30 * 3);
    ASSERT_LT(Text->ScrollOffset(), 0);
    GetParam().set(Text, caption);
    EXPECT_EQ(Text->Caption(), caption);
    EXPECT_EQ(Text->ScrollOffset(), 0);
    EXPECT_TRUE(Text->PauseTimer()->Enabled());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ScrollTextCaptionTest,
    ::testing::Values(
        CaptionPath{"Control", [](TvogScrollText* t, const std::string& v) { static_cast<TControl*>(t)->SetCaption(v); }},
        CaptionPath{"Text", [](TvogScrollText* t, const std::string& v) { static_cast<TControl*>(t)->SetText(v); }},
        CaptionPath{"Property", [](TvogScrollText* t, const std::string& v) { GetPropInfo(t, "Caption")->SetStr(t, v); }},
        CaptionPath{"Action", [](TvogScrollText* t, const std::string& v) {
                      auto* action = new TBasicAction(t->Owner());
                      action->SetCaption(v);
                      t->SetAction(action);
                      action->Free();
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollTextTest, IntervalStepAndScrollingChangeTheRunningMarquee) {
  StartScrolling("Running");
  Wait(60);
  EXPECT_EQ(Text->ScrollOffset(), -2);
  Text->SetInterval(100);
  Wait(90);
  EXPECT_EQ(Text->ScrollOffset(), -2);
  Wait(10);
  EXPECT_EQ(Text->ScrollOffset(), -3);
  Text->SetStep(4);  // no repaint: the next tick moves by the new step
  EXPECT_EQ(Text->ScrollOffset(), -3);
  Wait(100);
  EXPECT_EQ(Text->ScrollOffset(), -7);
  Text->SetScrolling(false);
  Wait(500);
  EXPECT_EQ(Text->ScrollOffset(), -7);
  Text->SetScrolling(true);  // resumes where it stood
  Wait(100);
  EXPECT_EQ(Text->ScrollOffset(), -11);
}

// ---------------------------------------------------------------------------------------
// States that draw nothing, and the designer

TEST_F(ScrollTextTest, NothingIsDrawnForAnEmptyCaptionOrAHiddenMarquee) {
  StartScrolling("");
  Wait(90);
  EXPECT_EQ(Columns(), std::string(size_t(Text->Width()), 'f'));
  Text->SetCaption("Hidden");
  Text->Hide();
  Wait(90);
  // The parent paints the area; the hidden marquee's own ticks leave it alone.
  EXPECT_EQ(Columns(), std::string(size_t(Text->Width()), 'f'));
  Text->Show();
  Application->ProcessMessages();
  EXPECT_EQ(Columns().find('f'), std::string::npos);
  EXPECT_GE(Text->ScrollOffset(), -RowWidth());  // ticks while hidden do not drift it away
}

TEST_F(ScrollTextTest, InTheDesignerTimersRunAndAHiddenMarqueeStillDraws) {
  Form->SetDesigning(true);
  int presses = 0;
  Text->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++presses; };
  Text->Hide();
  StartScrolling("Designed");
  Wait(90);
  EXPECT_EQ(Text->ScrollOffset(), -3);
  EXPECT_EQ(Columns().find('f'), std::string::npos);
  TMessage press = MakeMouseMessage(WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
  Text->Dispatch(press);
  EXPECT_EQ(presses, 0);  // no events in the designer
}

TEST_F(ScrollTextTest, ADisabledMarqueeScrollsButTakesNoPresses) {
  int presses = 0;
  Text->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++presses; };
  StartScrolling("Disabled");
  Down(Text, 5, 5);
  Up(Text, 5, 5);
  EXPECT_EQ(presses, 1);
  Text->SetEnabled(false);
  Down(Text, 5, 5);
  Up(Text, 5, 5);
  EXPECT_EQ(presses, 1);
  const int64_t before = Text->ScrollOffset();
  Wait(60);
  EXPECT_EQ(Text->ScrollOffset(), before - 2);
}

// ---------------------------------------------------------------------------------------
// Presses passed on to images

// An image that records the presses dispatched to it and does nothing else with them.
class TRecordingImage : public TvogImage {
 public:
  TRecordingImage(TComponent* owner, std::vector<std::string>& log) : TvogImage(owner), Log(log) {}
  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_RBUTTONDOWN || m.Msg == WM_MBUTTONDOWN) {
      TWMMouse mouse(m);
      Log.push_back(Name() + " " + std::to_string(m.Msg) + " keys " + std::to_string(mouse.Keys()) + " at " +
                    std::to_string(mouse.XPos()) + "," + std::to_string(mouse.YPos()));
      return;
    }
    TvogImage::Dispatch(m);
  }
  std::vector<std::string>& Log;
};

struct PressCase {
  bool transfer;
  int x;
  backend::MouseButton button;
  std::string expected;
  bool designing = false;  // in the designer the press is the designer's: nothing is logged
  friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.expected; }
};

class ScrollTextPressTest : public ScrollTextTest, public ::testing::WithParamInterface<PressCase> {};

// Images at (10, 10) sized 60 x 40 under the marquee at (20, 20): the marquee's point (x, 5)
// is the image's (x + 10, 15). The upper image is narrower, so the lower one takes presses
// right of it; the last column of an image (the marquee's x = 49) does not count.
TEST_P(ScrollTextPressTest, APressGoesToTheTopmostImageUnderItOrToTheMarquee) {
  std::vector<std::string> log;
  auto addImage = [&](const char* name, int width) {
    auto* image = new TRecordingImage(Form, log);
    image->SetName(name);
    image->SetParent(Form);
    image->SetBounds(10, 10, width, 40);
  };
  addImage("Lower", 60);
  addImage("Upper", 30);
  Text->BringToFront();
  Text->SetTransferMouseClicks(GetParam().transfer);
  Text->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    log.push_back("marquee at " + std::to_string(x) + "," + std::to_string(y));
  };
  if (GetParam().designing) Form->SetDesigning(true);
  Down(Text, GetParam().x, 5, GetParam().button);
  Up(Text, GetParam().x, 5, GetParam().button);
  if (GetParam().designing) EXPECT_EQ(log, std::vector<std::string>{}) << GetParam().expected;
  else EXPECT_EQ(log, std::vector<std::string>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ScrollTextPressTest,
    ::testing::Values(PressCase{true, 5, backend::MouseButton::Left, "Upper 513 keys 1 at 15,15"},
                      PressCase{true, 5, backend::MouseButton::Right, "Upper 516 keys 1 at 15,15"},
                      PressCase{true, 5, backend::MouseButton::Middle, "Upper 519 keys 1 at 15,15"},
                      PressCase{true, 30, backend::MouseButton::Right, "Lower 516 keys 1 at 40,15"},
                      PressCase{true, 48, backend::MouseButton::Left, "Lower 513 keys 1 at 58,15"},
                      PressCase{true, 49, backend::MouseButton::Left, "marquee at 49,5"},
                      PressCase{false, 5, backend::MouseButton::Right, "marquee at 5,5"},
                      PressCase{true, 5, backend::MouseButton::Left, "designer: Upper", true},
                      PressCase{true, 49, backend::MouseButton::Left, "designer: marquee", true}));

// ---------------------------------------------------------------------------------------
// Failures

TEST_F(ScrollTextTest, TextDrawingFailuresAreSwallowedButOnPaintFailuresReachTheCaller) {
  TPaintableScrollText loose(nullptr);  // no window to draw on: the text drawing fails
  loose.SetCaption("Loose");
  EXPECT_NO_THROW(loose.Paint());
  loose.SetInitialPause(0);
  loose.SetScrolling(true);
  EXPECT_NO_THROW(Wait(90));
  EXPECT_EQ(loose.ScrollOffset(), 0);

  StartScrolling("Throws");
  Text->OnPaint = [](TObject*) { throw std::runtime_error("paint handler"); };
  EXPECT_THROW(Text->Kickoff(Text->ScrollTimer()), std::runtime_error);
  Text->OnPaint = nullptr;
}

// ---------------------------------------------------------------------------------------
// Form files

TEST_F(ScrollTextTest, AFormFileRoundTripKeepsTheValuesAndStartsTheTimers) {
  RegisterClass(TvogScrollText::StaticClass());
  Text->SetCaption("It's moving");
  Text->SetInterval(50);
  Text->SetScrolling(true);
  Text->SetSpacer(" * ");
  Text->SetStep(2);
  Text->SetSmartScroll(false);
  Text->SetInitialPause(0);
  Text->SetTransferMouseClicks(true);
  const std::string text = ComponentToText(Form);
  const std::string expected =
      "    Caption = 'It''s moving'\n"
      "    Interval = 50\n"
      "    Scrolling = True\n"
      "    Spacer = ' * '\n"
      "    Step = 2\n"
      "    SmartScroll = False\n"
      "    InitialPause = 0\n"
      "    TransferMouseClicks = True\n";
  EXPECT_NE(text.find(expected), std::string::npos) << text;

  TComponent* read = ReadComponent(ParseFormText(text));
  EXPECT_EQ(ComponentToText(read), text);
  auto* loaded = static_cast<TvogScrollText*>(read->FindComponent("Marquee"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->ScrollTimer()->Enabled());
  EXPECT_EQ(loaded->ScrollTimer()->Interval(), 50u);
  EXPECT_FALSE(loaded->PauseTimer()->Enabled());  // the caption armed it, InitialPause 0 ended it
  read->Free();

  const char* defaults = R"(object Form: TForm
  object Marquee: TvogScrollText
    Caption = 'Loaded'
  end
end
)";
  read = ReadComponent(ParseFormText(defaults));
  loaded = static_cast<TvogScrollText*>(read->FindComponent("Marquee"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->PauseTimer()->Enabled());
  EXPECT_FALSE(loaded->ScrollTimer()->Enabled());
  EXPECT_NE(ComponentToText(read).find("Spacer = '... '"), std::string::npos);
  read->Free();
}

// Whatever the spacer, the empty one included, a form file gives it back.
TEST_F(ScrollTextTest, EverySpacerReadsBackAsSaved) {
  RegisterClass(TvogScrollText::StaticClass());
  for (const char* spacer : {"", " ", "... ", " * "}) {
    SCOPED_TRACE(std::string("'") + spacer + "'");
    Text->SetSpacer(spacer);
    TComponent* read = ReadComponent(ParseFormText(ComponentToText(Form)));
    auto* loaded = static_cast<TvogScrollText*>(read->FindComponent("Marquee"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Spacer(), spacer);
    read->Free();
  }
}

}  // namespace

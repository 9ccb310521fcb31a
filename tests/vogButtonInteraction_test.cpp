// The speed button driven through injected mouse input and the virtual clock: presses,
// groups, auto-repeat, hot tracking with its events and sounds, and transparent spots.
#include <gtest/gtest.h>

#include "support/DesktopFixture.h"
#include "vcl/ExtCtrls.h"
#include "vogButton.h"

using namespace vcl;
using namespace vog;

namespace {

class ButtonTest : public vcl::test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetBounds(50, 50, 300, 200);
    Form->Show();
  }
  void TearDown() override {
    Form->Free();
    DesktopTest::TearDown();
  }
  TvogButton* Add(const char* name, int left, int top, int width = 25, int height = 25) {
    auto* b = new TvogButton(Form);
    b->SetName(name);
    b->SetParent(Form);
    b->SetBounds(left, top, width, height);
    b->OnClick = [this, b](TObject*) { Log.push_back(std::to_string(Now()) + " " + b->Name() + ".OnClick"); };
    b->OnMouseEnter = [this, b](TObject*) { Log.push_back(b->Name() + ".OnMouseEnter"); };
    b->OnMouseLeave = [this, b](TObject*) { Log.push_back(b->Name() + ".OnMouseLeave"); };
    b->OnGroupButtonUpDown = [this](TvogButton* sender, TButtonState state) {
      Log.push_back(sender->Name() + ".OnGroupButtonUpDown " + GetEnumName(EnumTypeInfo<TButtonState>(), int(state)));
    };
    return b;
  }
  uint64_t Now() { return backend::CurrentDesktop().NowMs() - Start; }
  // A 16 x 16 glyph: a solid square in the middle of an olive (transparent) field.
  static std::unique_ptr<TBitmap> ShapedGlyph() {
    auto g = std::make_unique<TBitmap>();
    g->SetSize(16, 16);
    g->Canvas()->Brush()->SetColor(clOlive);
    g->Canvas()->FillRect(Rect(0, 0, 16, 16));
    g->Canvas()->Brush()->SetColor(clNavy);
    g->Canvas()->FillRect(Rect(4, 4, 12, 12));
    return g;
  }
  TForm* Form = nullptr;
  std::vector<std::string> Log;
  uint64_t Start = 0;
};

TEST_F(ButtonTest, ReleaseOutsideFiresNoClickAndLeavesItUp) {
  TvogButton* b = Add("B", 10, 10);
  Down(b, 5, 5);
  EXPECT_EQ(b->State(), TButtonState::bsDown);
  Move(b, 40, 5);
  EXPECT_EQ(b->State(), TButtonState::bsUp);  // the look follows the mouse
  Move(b, 5, 25);                              // the row just below still counts as inside
  EXPECT_EQ(b->State(), TButtonState::bsDown);
  Up(b, 40, 5);
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(b->State(), TButtonState::bsUp);
  Down(b, 5, 5);
  Up(b, 5, 25);  // released on the row below the bottom edge: a click
  EXPECT_EQ(Log, (std::vector<std::string>{"0 B.OnClick"}));
}

TEST_F(ButtonTest, ExclusiveGroupsReleaseTheOtherAndCopyAllowAllUp) {
  TvogButton* b1 = Add("B1", 10, 10);
  TvogButton* b2 = Add("B2", 40, 10);
  TvogButton* b3 = Add("B3", 70, 10);
  for (TvogButton* b : {b1, b2, b3}) b->SetGroupIndex(1);
  b1->SetDown(true);
  b3->SetAllowAllUp(true);  // broadcast: the others copy it
  EXPECT_TRUE(b1->AllowAllUp());
  b2->SetAllowAllUp(false);
  EXPECT_FALSE(b3->AllowAllUp());
  Log.clear();
  Click(b2, 5, 5);
  EXPECT_TRUE(b2->Down());
  EXPECT_FALSE(b1->Down());
  EXPECT_EQ(Log, (std::vector<std::string>{"B1.OnGroupButtonUpDown bsUp", "0 B2.OnClick"}));
  Log.clear();
  Wait(600);
  Start = backend::CurrentDesktop().NowMs();
  Click(b2, 5, 5);  // the only down button of a group without all-up stays down
  EXPECT_TRUE(b2->Down());
  EXPECT_EQ(Log, (std::vector<std::string>{"0 B2.OnClick"}));
}

TEST_F(ButtonTest, AutoRepeatClicksAt401ThenEvery100AndOnRelease) {
  TvogButton* b = Add("B", 10, 10);
  b->SetAutoRepeat(true);
  Start = backend::CurrentDesktop().NowMs();
  Down(b, 5, 5);
  Wait(650);
  Up(b, 5, 5);
  EXPECT_EQ(Log, (std::vector<std::string>{"401 B.OnClick", "501 B.OnClick", "601 B.OnClick", "650 B.OnClick"}));
  Log.clear();
  Wait(500);  // the release stopped the timer
  EXPECT_TRUE(Log.empty());
  // Held outside, the ticks go on without clicking until the mouse returns.
  Start = backend::CurrentDesktop().NowMs();
  Down(b, 5, 5);
  Move(b, 60, 5);
  Wait(550);
  Move(b, 5, 5);
  Wait(100);
  Up(b, 60, 5);
  EXPECT_EQ(Log, (std::vector<std::string>{"601 B.OnClick"}));
}

TEST_F(ButtonTest, RightButtonRepeatTicksNeverClick) {
  TvogButton* b = Add("B", 10, 10);
  b->SetAutoRepeat(true);
  Down(b, 5, 5, backend::MouseButton::Right);
  ASSERT_NE(b->RepeatTimer(), nullptr);
  EXPECT_TRUE(b->RepeatTimer()->Enabled());
  Wait(700);
  Up(b, 5, 5, backend::MouseButton::Right);
  EXPECT_FALSE(b->RepeatTimer()->Enabled());
  EXPECT_TRUE(Log.empty());
}

TEST_F(ButtonTest, HotTrackingPerLook) {
  struct Case {
    TFlatState Look;
    bool Rollover;
    bool HotOnMove;
  };
  const Case cases[] = {
      {TFlatState::fsNone, false, false}, {TFlatState::fsNone, true, true},  {TFlatState::fsFlat, false, true},
      {TFlatState::fsSuperFlat, false, true}, {TFlatState::fsSuperFlat, true, true},
  };
  int i = 0;
  auto glyph = ShapedGlyph();  // a super-flat button is hot only over its glyph's opaque part
  for (const Case& c : cases) {
    std::string name = std::string(1, 'H').append(std::to_string(i++));
    TvogButton* b = Add(name.c_str(), 10, 10);
    b->SetGlyph(glyph.get());
    b->SetFlatState(c.Look);
    b->SetRollover(c.Rollover);
    b->SetRolloverSound(TButtonSound::bsDefault);
    Application->ProcessMessages();
    Desktop->ClearSounds();
    Log.clear();
    Move(b, 12, 12);
    EXPECT_EQ(b->MouseInside(), c.HotOnMove) << name;
    EXPECT_EQ(Log, c.HotOnMove ? std::vector<std::string>{name + ".OnMouseEnter"} : std::vector<std::string>{}) << name;
    EXPECT_EQ(Desktop->Sounds().size(), c.HotOnMove ? 1u : 0u) << name;
    if (c.HotOnMove) {
      EXPECT_EQ(Desktop->Sounds()[0].Name, "VOGCLICK");
    }
    Move(Form, 250, 150);
    EXPECT_FALSE(b->MouseInside()) << name;
    if (c.HotOnMove) {
      EXPECT_EQ(Log.back(), name + ".OnMouseLeave");
    }
    b->Free();
  }
}

TEST_F(ButtonTest, ColumnZeroNeverMakesAButtonHot) {
  TvogButton* b = Add("B", 10, 10);
  b->SetFlatState(TFlatState::fsFlat);
  Move(b, 0, 5);
  Move(b, 5, 0);
  EXPECT_TRUE(Log.empty());  // the idle rule may set the flag, but no OnMouseEnter comes
}

TEST_F(ButtonTest, OverlappingSuperFlatButtonsHandTheHotStateOver) {
  auto glyph = ShapedGlyph();
  TvogButton* a = Add("A", 10, 10, 24, 24);
  TvogButton* b = Add("B", 20, 10, 24, 24);
  for (TvogButton* x : {a, b}) {
    x->SetFlatState(TFlatState::fsSuperFlat);
    x->SetRollover(true);
    x->SetGlyph(glyph.get());
  }
  Application->ProcessMessages();  // paints place the glyphs
  Move(a, 9, 12);                  // A's square; B's glyph starts right of it
  ASSERT_TRUE(a->MouseInside());
  Log.clear();
  Move(b, 12, 12);  // B's square, above A's transparent part
  EXPECT_TRUE(b->MouseInside());
  EXPECT_FALSE(a->MouseInside());
  EXPECT_EQ(Log, (std::vector<std::string>{"B.OnMouseEnter", "A.OnMouseLeave"}));
}

TEST_F(ButtonTest, PressesOnTransparentPixelsFallThroughAndDoubleClicksThereAreSwallowed) {
  auto glyph = ShapedGlyph();
  Add("Below", 10, 10, 24, 24);
  TvogButton* top = Add("Top", 10, 10, 24, 24);
  top->SetFlatState(TFlatState::fsSuperFlat);
  top->SetGlyph(glyph.get());
  top->SetTransferMouseClicks(true);
  int topDowns = 0;
  top->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++topDowns; };
  Application->ProcessMessages();
  Click(top, 2, 2);  // olive: a transparent spot of the top button
  EXPECT_EQ(Log, (std::vector<std::string>{"0 Below.OnClick"}));
  EXPECT_EQ(topDowns, 0);
  EXPECT_EQ(top->State(), TButtonState::bsUp);
  Log.clear();
  Wait(600);
  Click(top, 12, 12);  // the opaque square presses the top button
  EXPECT_EQ(Log, (std::vector<std::string>{"Top.OnMouseEnter", std::to_string(Now()) + " Top.OnClick"}));
  EXPECT_EQ(topDowns, 1);
  // A double click on a transparent spot does nothing at all.
  int dbl = 0;
  top->OnDblClick = [&](TObject*) { ++dbl; };
  Wait(600);
  TMessage m = MakeMouseMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, 2, 2);
  top->Dispatch(m);
  EXPECT_EQ(dbl, 0);
  EXPECT_EQ(topDowns, 1);
}

TEST_F(ButtonTest, AcceleratorsAndCodeClicksPlayTheSoundButLeaveDown) {
  TvogButton* b = Add("B", 10, 10);
  b->SetCaption("Sa&ve");
  b->SetClickSound(TButtonSound::bsDefault);
  b->SetGroupIndex(1);
  Desktop->TypeChar('V', backend::ModAlt);
  Application->ProcessMessages();
  EXPECT_EQ(Log.size(), 1u);
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(Desktop->Sounds().size(), 1u);
  b->SetEnabled(false);
  Desktop->TypeChar('v', backend::ModAlt);
  Application->ProcessMessages();
  EXPECT_EQ(Log.size(), 1u);  // a disabled button passes the key on
  EXPECT_TRUE(MatchesAccelerator('&', "A&&B"));
  EXPECT_FALSE(MatchesAccelerator('x', "Trailing&"));
}

}  // namespace

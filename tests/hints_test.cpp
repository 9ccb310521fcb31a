// Hints: the pause before a hint shows and the timeout that hides it on the desktop's clock,
// what ends it (a press, a key, leaving the control), the short pause between neighbours,
// the long hint the application keeps, the control's say through CM_HINTSHOW and
// CM_HINTSHOWPAUSE, placement at the monitor's edge, the window's look, and ShowHint as
// form files keep it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/WindowManager.h"
#include "raster/PngCodec.h"
#include "support/FormFixture.h"
#include "support/PixelAssert.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormFile.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

TEST(HintText, TheShortHintIsBeforeTheFirstBarAndTheLongOneAfterIt) {
  struct Case {
    const char* hint;
    const char* shortHint;
    const char* longHint;
  } cases[] = {
      {"", "", ""},
      {"Open", "Open", "Open"},
      {"Open|Opens a file", "Open", "Opens a file"},
      {"|Only long", "", "Only long"},
      {"Only short|", "Only short", ""},
      {"a|b|c", "a", "b|c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetShortHint(c.hint), c.shortHint) << c.hint;
    EXPECT_EQ(GetLongHint(c.hint), c.longHint) << c.hint;
  }
}

// A panel that lets a test answer its hint messages.
class THintedPanel : public TPanel {
 public:
  using TPanel::TPanel;
  std::function<void(TMessage&)> OnHintMessage;
  void Dispatch(TMessage& m) override {
    if ((m.Msg == CM_HINTSHOW || m.Msg == CM_HINTSHOWPAUSE) && OnHintMessage) return OnHintMessage(m);
    TPanel::Dispatch(m);
  }
};

class HintsTest : public vcl::test::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    First = AddHinted({20, 20, 100, 50}, "Open|Opens a file");
    Second = AddHinted({100, 20, 180, 50}, "Save|Saves the file");
  }
  void TearDown() override {
    Application->OnHint = nullptr;
    FormTest::TearDown();
  }

  THintedPanel* AddHinted(const TRect& bounds, const std::string& hint) {
    auto* panel = Add<THintedPanel>(Form, bounds);
    panel->SetHint(hint);
    panel->SetShowHint(true);
    return panel;
  }

  // The hint window that shows, or nullptr.
  static THintWindow* ShownHint() {
    for (forms::TWindowRecord* w : forms::TWindowManager::Instance().TopLevel())
      if (auto* hint = dynamic_cast<THintWindow*>(w->Control); hint && hint->Visible()) return hint;
    return nullptr;
  }
  static std::string ShownText() { return ShownHint() ? ShownHint()->Caption() : "(none)"; }

  // Rests on the control until its hint shows.
  void ShowHintOf(TControl* control) {
    Move(control, 10, 10);
    Wait(Application->HintPause());
    ASSERT_NE(ShownHint(), nullptr);
  }

  THintedPanel* First = nullptr;
  THintedPanel* Second = nullptr;
};

TEST_F(HintsTest, AHintShowsAfterThePauseWhileThePointerRestsAndGoesAfterTheHidePause) {
  EXPECT_TRUE(Application->ShowHint());
  EXPECT_EQ(Application->HintPause(), 500);
  EXPECT_EQ(Application->HintShortPause(), 50);
  EXPECT_EQ(Application->HintHidePause(), 2500);
  EXPECT_EQ(Application->HintColor(), clInfoBk);

  Move(First, 10, 10);
  Wait(300);
  Move(First, 12, 10);  // moving starts the pause again
  Wait(499);
  EXPECT_EQ(ShownHint(), nullptr);
  Wait(1);
  EXPECT_EQ(ShownText(), "Open");
  // Under the pointer, the height of the arrow below its hot spot.
  const TPoint pointer = First->ClientToScreen({12, 10});
  EXPECT_EQ(ShownHint()->Left(), pointer.X);
  EXPECT_EQ(ShownHint()->Top(), pointer.Y + 20);

  Move(First, 30, 12);  // within the control the hint stays and keeps its place
  EXPECT_EQ(ShownHint()->Left(), pointer.X);
  Wait(2499);
  EXPECT_EQ(ShownText(), "Open");
  Wait(1);
  EXPECT_EQ(ShownHint(), nullptr);
  // Gone by its timeout, it does not come back while the pointer stays on the control.
  Move(First, 40, 12);
  Wait(1000);
  EXPECT_EQ(ShownHint(), nullptr);
}

TEST_F(HintsTest, APressAKeyOrLeavingTheControlEndsTheHint) {
  auto* form = Form;
  const std::vector<std::pair<const char*, std::function<void()>>> enders = {
      {"press", [&] { Down(First, 10, 10); }},
      {"key", [&] {
         Desktop->KeyDown('A');
         Desktop->KeyUp('A');
         Application->ProcessMessages();
       }},
      {"leave to the form", [&] { Move(form, 250, 150); }},
      {"leave the form", [&] { Desktop->MoveMouse({5, 5}); Application->ProcessMessages(); }},
  };
  for (const auto& [name, end] : enders) {
    Move(form, 250, 150);
    ShowHintOf(First);
    end();
    EXPECT_EQ(ShownHint(), nullptr) << name;
    Up(First, 10, 10);
  }
  // After a press the pointer that rests again brings the hint back.
  Down(First, 10, 10);
  Up(First, 10, 10);
  Move(First, 11, 10);
  Wait(500);
  EXPECT_EQ(ShownText(), "Open");
}

TEST_F(HintsTest, TheNeighbourOfAShownHintShowsItsOwnAfterTheShortPause) {
  ShowHintOf(First);
  Move(Second, 10, 10);
  EXPECT_EQ(ShownHint(), nullptr);
  Wait(50);
  EXPECT_EQ(ShownText(), "Save");
  // Once the hints have ended on the form, the next one waits the whole pause again.
  Move(Form, 250, 150);
  Move(First, 10, 10);
  Wait(50);
  EXPECT_EQ(ShownHint(), nullptr);
  Wait(450);
  EXPECT_EQ(ShownText(), "Open");
}

TEST_F(HintsTest, ControlsWithoutShowHintShowNoneAndTheApplicationCanTurnHintsOff) {
  Second->SetShowHint(false);
  Move(Second, 10, 10);
  Wait(1000);
  EXPECT_EQ(ShownHint(), nullptr);
  // A control without ShowHint of its own inherits it, and the hint of the nearest parent.
  Form->SetShowHint(true);
  Form->SetHint("Form");
  Second->SetParentShowHint(true);
  Second->SetHint("");
  Move(Second, 11, 10);
  Wait(500);
  EXPECT_EQ(ShownText(), "Form");

  Application->SetShowHint(false);
  EXPECT_EQ(ShownHint(), nullptr);
  Move(First, 10, 10);
  Wait(1000);
  EXPECT_EQ(ShownHint(), nullptr);
  Application->SetShowHint(true);
}

TEST_F(HintsTest, TheApplicationsHintIsTheLongHintUnderThePointer) {
  std::vector<std::string> hints;
  Application->OnHint = [&](TObject*) { hints.push_back(Application->Hint()); };
  Move(Form, 250, 150);
  Move(First, 10, 10);
  Move(First, 20, 10);  // the same hint again: no event
  Move(Second, 10, 10);
  Move(Form, 250, 150);
  EXPECT_EQ(hints, (std::vector<std::string>{"Opens a file", "Saves the file", ""}));
}

TEST_F(HintsTest, TheControlCanChangeCancelOrDelayItsHint) {
  int32_t askedPause = -1;
  First->OnHintMessage = [&](TMessage& m) {
    if (m.Msg == CM_HINTSHOWPAUSE) {
      int32_t& pause = *reinterpret_cast<int32_t*>(m.LParam);
      askedPause = pause;
      pause = 100;
      return;
    }
    auto& info = *reinterpret_cast<THintInfo*>(m.LParam);
    EXPECT_EQ(info.HintControl, First);
    EXPECT_EQ(info.HintStr, "Open");
    EXPECT_EQ(info.CursorPos, (TPoint{10, 10}));
    EXPECT_EQ(info.CursorRect, Rect(0, 0, 80, 30));
    EXPECT_EQ(info.HideTimeout, 2500);
    info.HintStr = "Changed";
    info.HintPos = First->ClientToScreen({0, 40});
    info.CursorRect = Rect(0, 0, 20, 20);  // the hint goes once the pointer leaves this part
  };
  Move(First, 10, 10);
  Wait(100);
  EXPECT_EQ(askedPause, 500);
  EXPECT_EQ(ShownText(), "Changed");
  EXPECT_EQ(ShownHint()->BoundsRect().TopLeft(), First->ClientToScreen({0, 40}));
  Move(First, 30, 10);  // out of the part: a new pause, asked again with a hint just shown
  EXPECT_EQ(ShownHint(), nullptr);
  EXPECT_EQ(askedPause, 50);

  Second->OnHintMessage = [&](TMessage& m) { m.Result = m.Msg == CM_HINTSHOW; };
  Move(Second, 10, 10);
  Wait(1000);
  EXPECT_EQ(ShownHint(), nullptr);
}

TEST_F(HintsTest, AHintStaysOnTheWorkAreaAndGoesAboveThePointerAtTheBottom) {
  const TRect work = Screen->MonitorFromPoint({0, 0})->WorkareaRect();
  Form->SetBounds(work.Right - 300, work.Bottom - 200, 300, 200);
  auto* corner = AddHinted({Form->ClientWidth() - 20, Form->ClientHeight() - 12, Form->ClientWidth(),
                            Form->ClientHeight()}, "A hint too wide for the corner");
  Move(corner, 15, 8);
  Wait(500);
  ASSERT_NE(ShownHint(), nullptr);
  const TRect r = ShownHint()->BoundsRect();
  const TPoint pointer = corner->ClientToScreen({15, 8});
  EXPECT_EQ(r.Right, work.Right);
  EXPECT_EQ(r.Bottom, pointer.Y);
  EXPECT_GT(r.Width(), 100);
}

// The hint as the desktop shows it: the frame, the pale fill and the text in the hint colours.
TEST_F(HintsTest, TheHintWindowIsAFramedPaleBoxWithTheText) {
  ShowHintOf(First);
  Application->ProcessMessages();
  const raster::Surface shot = Desktop->SnapshotScreen();
  vcl::test::SaveTestPicture(shot);
  const TRect r = ShownHint()->BoundsRect();
  const backend::Rect screen = Desktop->ScreenBounds();
  auto at = [&](int x, int y) {
    return TColor(raster::PixelToRgb(raster::GetPixel(shot, r.Left + x - screen.Left, r.Top + y - screen.Top)));
  };
  EXPECT_EQ(r.Height(), 17);  // the 13-pixel text, a pixel of room and the frame above and below
  for (TPoint p : {TPoint{0, 0}, TPoint{r.Width() - 1, 5}, TPoint{5, r.Height() - 1}}) EXPECT_EQ(at(p.X, p.Y), clBlack);
  EXPECT_EQ(at(1, 1), ColorToRGB(clInfoBk));
  EXPECT_EQ(at(r.Width() - 2, r.Height() - 2), ColorToRGB(clInfoBk));
  // The text, drawn smooth in the dark hint text colour, stays inside the padding.
  int ink = 0;
  for (int y = 1; y < r.Height() - 1; ++y)
    for (int x = 1; x < r.Width() - 1; ++x) {
      const bool blank = at(x, y) == ColorToRGB(clInfoBk);
      ink += !blank;
      if (x < 3 || y < 2 || x >= r.Width() - 3) {
        EXPECT_TRUE(blank) << x << "," << y;
      }
    }
  EXPECT_GT(ink, 20);
}

TEST_F(HintsTest, ShowHintIsWrittenWheneverItIsNotInheritedAndInheritedOnesFollowTheParent) {
  auto* form = new TForm(nullptr);
  form->SetName("HintForm");
  auto* panel = new TPanel(form);
  panel->SetName("Panel1");
  panel->SetParent(form);
  auto* inner = new TPanel(form);
  inner->SetName("Panel2");
  inner->SetParent(panel);
  auto* own = new TButton(form);
  own->SetName("Button1");
  own->SetParent(panel);
  own->SetParentShowHint(false);
  // A form that turns hints on carries the controls that inherit, however deep.
  form->SetShowHint(true);
  EXPECT_TRUE(panel->ShowHint());
  EXPECT_TRUE(inner->ShowHint());
  EXPECT_FALSE(own->ShowHint());
  EXPECT_TRUE(panel->ParentShowHint());

  const std::string text = ComponentToText(form);
  form->Free();
  EXPECT_NE(text.find("  ShowHint = True\n"), std::string::npos) << text;
  EXPECT_NE(text.find("      ParentShowHint = False\n      ShowHint = False\n"), std::string::npos) << text;
  auto* read = static_cast<TForm*>(ReadComponent(ParseFormText(text)));
  auto* button = static_cast<TButton*>(read->FindComponent("Button1"));
  EXPECT_FALSE(button->ShowHint());
  EXPECT_FALSE(button->ParentShowHint());
  EXPECT_TRUE(static_cast<TControl*>(read->FindComponent("Panel2"))->ShowHint());
  EXPECT_EQ(ComponentToText(read), text);
  read->Free();
}

}  // namespace

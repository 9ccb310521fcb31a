// The button box in motion: the expand and collapse animations recorded frame by frame at
// each repaint of the box, and the click flow driven by injected mouse input on a shown
// form, with every event of the box in order.
#include <gtest/gtest.h>

#include "support/DesktopFixture.h"
#include "vcl/Forms.h"
#include "vogButtonBox.h"

using namespace vcl;
using namespace vog;

namespace {

// A box that tells at every repaint.
class RecordingBox : public TvogButtonBox {
 public:
  using TvogButtonBox::TvogButtonBox;
  void Repaint() override {
    if (OnRepaint) OnRepaint();
    TvogButtonBox::Repaint();
  }
  std::function<void()> OnRepaint;
};

class ButtonBoxMotionTest : public vcl::test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetBounds(50, 50, 300, 300);
    Box = new RecordingBox(Form);
    Box->SetParent(Form);
    Box->SetBounds(0, 0, 145, 250);
    // Glyph-less super-flat buttons would pass every press on; these take them.
    Box->ButtonTemplate()->SetTransparent(false);
    Box->OnButtonClick = Logger("click");
    Box->OnButtonExpand = Logger("expand");
    Box->OnButtonCollapse = Logger("collapse");
    Box->BeforeSubButtonShow = Logger("before");
    Box->AfterSubButtonShow = Logger("after");
    Form->Show();
  }
  void TearDown() override {
    Form->Free();
    DesktopTest::TearDown();
  }
  TNotifyEvent Logger(const std::string& what) {
    return [this, what](TObject* sender) { Log.push_back(what + " " + static_cast<TvogButton*>(sender)->Caption()); };
  }
  TvogButtonItem* AddItem(TvogButtonCollection* buttons, const std::string& caption, int subs = 0) {
    TvogButtonItem* item = buttons->Add();
    item->ButtonSettings()->SetCaption(caption);
    for (int k = 1; k <= subs; ++k) AddItem(item->Buttons(), caption + std::to_string(k));
    return item;
  }
  // Logs, at each frame, the height of the sub-button of `item` that changed last and how far
  // `sibling` moved since the last frame.
  void RecordFrames(TvogButtonItem* item, TvogButton* sibling) {
    for (int k = 0; k < item->Buttons()->Count(); ++k) {
      TvogButton* sub = item->Buttons()->GetItem(k)->Button();
      sub->OnResize = [this, sub](TObject*) { Resized = sub; };
    }
    Box->OnRepaint = [this, sibling, lastTop = sibling->Top()]() mutable {
      int moved = sibling->Top() - lastTop;
      lastTop = sibling->Top();
      std::string sub = Resized ? Resized->Caption() + " " + std::to_string(Resized->Height()) : "nothing resized";
      Log.push_back(sub + (moved >= 0 ? " +" : " ") + std::to_string(moved));
    };
  }
  void ClickOn(TvogButtonItem* item) {
    Wait(600);  // never a double click
    Click(item->Button(), 10, 10);
  }
  static TPoint Pos(const TvogButtonItem* item) { return {item->Button()->Left(), item->Button()->Top()}; }

  TForm* Form = nullptr;
  RecordingBox* Box = nullptr;
  std::vector<std::string> Log;
  TvogButton* Resized = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(ButtonBoxMotionTest, ExpandGrowsEachSubButtonInFramesWhileTheLaterSiblingsSlideDown) {
  TvogButtonItem* a = AddItem(Box->Buttons(), "A", 3);
  TvogButtonItem* b = AddItem(Box->Buttons(), "B");
  TvogButtonItem* c = AddItem(Box->Buttons(), "C");
  RecordFrames(a, b->Button());
  Box->ExpandButtons(a->Button());
  Lines expected{"expand A"};
  for (const char* sub : {"A1", "A2", "A3"}) {
    expected.push_back(std::string("before ") + sub);
    for (const char* frame : {" 5 +5", " 10 +5", " 15 +5", " 20 +5", " 25 +10"}) expected.push_back(sub + std::string(frame));
    expected.push_back(std::string("after ") + sub);
  }
  EXPECT_EQ(Log, expected);
  EXPECT_EQ(Pos(b), (TPoint{5, 35 + 90}));
  EXPECT_EQ(Pos(c), (TPoint{5, 65 + 90}));
  for (int k = 0; k < 3; ++k) {
    TvogButtonItem* sub = a->Buttons()->GetItem(k);
    EXPECT_TRUE(sub->Button()->Visible());
    EXPECT_EQ(Pos(sub), (TPoint{10, 35 + 30 * k}));
  }
}

TEST_F(ButtonBoxMotionTest, TheLastFrameTakesWhatIsLeftPlusTheSpacing) {
  Box->SetScrollStep(7);
  TvogButtonItem* a = AddItem(Box->Buttons(), "A", 1);
  TvogButtonItem* b = AddItem(Box->Buttons(), "B");
  RecordFrames(a, b->Button());
  Box->ExpandButtons(a->Button());
  EXPECT_EQ(Log, (Lines{"expand A", "before A1", "A1 7 +7", "A1 14 +7", "A1 21 +7", "A1 25 +9", "after A1"}));
}

TEST_F(ButtonBoxMotionTest, ASubButtonOfNoHeightIsShownWithoutMovingAnything) {
  TvogButtonItem* a = AddItem(Box->Buttons(), "A", 1);
  TvogButtonItem* b = AddItem(Box->Buttons(), "B");
  a->Buttons()->GetItem(0)->ButtonSettings()->SetHeight(0);
  RecordFrames(a, b->Button());
  Box->ExpandButtons(a->Button());
  EXPECT_EQ(Log, (Lines{"expand A", "before A1", "after A1"}));
  EXPECT_TRUE(a->Buttons()->GetItem(0)->Button()->Visible());
  EXPECT_EQ(Pos(b), (TPoint{5, 35}));
}

TEST_F(ButtonBoxMotionTest, CollapseShrinksLastFirstEvenWhenNothingWasShown) {
  TvogButtonItem* a = AddItem(Box->Buttons(), "A", 2);
  TvogButtonItem* b = AddItem(Box->Buttons(), "B");
  b->Button()->SetTop(200);
  RecordFrames(a, b->Button());
  Box->CollapseButtons(a->Button());
  Lines expected{"collapse A"};
  for (const char* sub : {"A2", "A1"})
    for (const char* frame : {" 20 -5", " 15 -5", " 10 -5", " 5 -5", " 0 -10"}) expected.push_back(sub + std::string(frame));
  EXPECT_EQ(Log, expected);
  EXPECT_EQ(Pos(b), (TPoint{5, 140}));
  for (int k = 0; k < 2; ++k) {
    EXPECT_FALSE(a->Buttons()->GetItem(k)->Button()->Visible());
    EXPECT_EQ(a->Buttons()->GetItem(k)->Button()->Height(), 25);  // restored while hidden
  }
}

TEST_F(ButtonBoxMotionTest, ClicksOpenOneBranchAtATimeAndReportEveryStepInOrder) {
  TvogButtonItem* a = AddItem(Box->Buttons(), "A", 2);
  TvogButtonItem* b = AddItem(Box->Buttons(), "B", 2);
  TvogButtonItem* c = AddItem(Box->Buttons(), "C");
  TvogButtonItem* b1 = b->Buttons()->GetItem(0);
  TvogButtonItem* b2 = b->Buttons()->GetItem(1);
  ClickOn(b);
  EXPECT_EQ(Log, (Lines{"expand B", "before B1", "after B1", "before B2", "after B2", "click B"}));
  EXPECT_EQ(Pos(c), (TPoint{5, 125}));

  Log.clear();
  ClickOn(a);
  EXPECT_EQ(Log, (Lines{"collapse B", "expand A", "before A1", "after A1", "before A2", "after A2", "click A"}));
  EXPECT_TRUE(a->Button()->Down());
  EXPECT_FALSE(b->Button()->Down());
  EXPECT_FALSE(b1->Button()->Visible());
  EXPECT_EQ(Pos(b), (TPoint{5, 95}));
  EXPECT_EQ(Pos(c), (TPoint{5, 125}));

  Log.clear();
  ClickOn(a);  // the open branch's button closes it
  EXPECT_EQ(Log, (Lines{"collapse A", "click A"}));
  EXPECT_FALSE(a->Button()->Down());
  EXPECT_EQ(Pos(b), (TPoint{5, 35}));

  ClickOn(b);
  a->Buttons()->GetItem(0)->Button()->SetDown(true);  // another branch's group
  Log.clear();
  ClickOn(b1);
  ClickOn(b2);  // releases B1 without a report of the box
  EXPECT_EQ(Log, (Lines{"click B1", "click B2"}));
  EXPECT_FALSE(b1->Button()->Down());
  EXPECT_TRUE(b2->Button()->Down());
  EXPECT_TRUE(a->Buttons()->GetItem(0)->Button()->Down());
  Log.clear();
  ClickOn(b2);
  EXPECT_EQ(Log, (Lines{"collapse B2", "click B2"}));
  EXPECT_TRUE(b->Button()->Down());
  EXPECT_TRUE(b1->Button()->Visible());
}

TEST_F(ButtonBoxMotionTest, DownSetInCodePressesAndClosesTheOpenBranchWithoutOpeningItsOwn) {
  TvogButtonItem* a = AddItem(Box->Buttons(), "A", 1);
  TvogButtonItem* b = AddItem(Box->Buttons(), "B", 1);
  ClickOn(a);
  Log.clear();
  b->ButtonSettings()->SetDown(true);
  EXPECT_EQ(Log, (Lines{"collapse A"}));
  EXPECT_TRUE(b->Button()->Down());
  EXPECT_FALSE(b->Buttons()->GetItem(0)->Button()->Visible());
  EXPECT_EQ(Pos(b->Buttons()->GetItem(0)), (TPoint{10, 65}));  // room is reserved
}

TEST_F(ButtonBoxMotionTest, InDesignModeTheBoxRaisesNoEvents) {
  TvogButtonItem* a = AddItem(Box->Buttons(), "A", 1);
  Box->SetDesigning(true);
  Box->DoButtonClick(a->Button());
  Box->ExpandButtons(a->Button());
  Box->GroupButtonUpDown(a->Button(), TButtonState::bsUp);
  EXPECT_TRUE(Log.empty());
}

}  // namespace

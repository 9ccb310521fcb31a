// Scroll bars on a form of the headless desktop: the scroll bar control's range and its checks,
// its arrows and track repeating while held, its thumb dragged, its keys and its look, a form
// file read and written back, and the memo's bar dragged by the same tracking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ScrollBarTracking.h"
#include "raster/PngCodec.h"
#include "support/FormFixture.h"
#include "support/PixelAssert.h"
#include "vcl/FormFile.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

using namespace vcl;

namespace {

const char* CodeName(TScrollCode code) {
  static const char* const names[] = {"LineUp", "LineDown", "PageUp", "PageDown", "Position",
                                      "Track",  "Top",      "Bottom", "EndScroll"};
  return names[int(code)];
}

// A horizontal bar 200 pixels long: arrows of 16 at both ends, a track of 168 between.
class ScrollBarTest : public vcl::test::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Bar = Add<TScrollBar>(Form, Bounds(10, 10, 200, 16));
    Bar->OnScroll = [this](TObject*, TScrollCode code, int32_t& position) {
      Events.push_back(std::string(CodeName(code)) + " " + std::to_string(position));
    };
    Bar->OnChange = [this](TObject*) { Events.push_back("Change " + std::to_string(Bar->Position())); };
  }
  std::vector<std::string> TakeEvents() { return std::exchange(Events, {}); }
  using Log = std::vector<std::string>;

  TScrollBar* Bar = nullptr;
  Log Events;
};

TEST_F(ScrollBarTest, ThePositionStaysInTheRangeAndABadRangeIsRefusedWithNothingLost) {
  EXPECT_EQ(Bar->Kind(), TScrollBarKind::sbHorizontal);
  EXPECT_EQ(Bar->Max(), 100);
  EXPECT_TRUE(Bar->TabStop());
  struct Case {
    int Min, Max, Page, Asked, Shown;
  } cases[] = {
      {0, 100, 0, 150, 100}, {0, 100, 0, -5, 0},  {0, 100, 10, 100, 91},
      {-20, -5, 0, 0, -5},   {5, 5, 0, 7, 5},     {0, 100, 101, 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Min << ".." << c.Max << " page " << c.Page << " asked " << c.Asked);
    Bar->SetPageSize(0);
    Bar->SetParams(c.Min, c.Min, c.Max);
    Bar->SetPageSize(c.Page);
    Bar->SetPosition(c.Asked);
    EXPECT_EQ(Bar->Position(), c.Shown);
  }
  Bar->SetPageSize(0);
  Bar->SetParams(40, 0, 100);
  // Max below Min, or a page longer than the range, is refused and changes nothing.
  EXPECT_THROW(Bar->SetMin(101), EInvalidOperation);
  EXPECT_THROW(Bar->SetParams(0, 10, 5), EInvalidOperation);
  EXPECT_THROW(Bar->SetPageSize(102), EInvalidOperation);
  EXPECT_THROW(Bar->SetPageSize(-1), EInvalidOperation);
  try {
    Bar->SetMax(-1);
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Scroll bar property out of range");
  }
  EXPECT_EQ(Bar->Min(), 0);
  EXPECT_EQ(Bar->Max(), 100);
  EXPECT_EQ(Bar->PageSize(), 0);
  EXPECT_EQ(Bar->Position(), 40);
  // A new kind turns the bar.
  Bar->SetKind(TScrollBarKind::sbVertical);
  EXPECT_EQ(Bar->Width(), 16);
  EXPECT_EQ(Bar->Height(), 200);
}

TEST_F(ScrollBarTest, AHeldArrowStepsAgainAfterADelayAndOnlyWhileThePointerIsOnIt) {
  Bar->SetSmallChange(2);
  Down(Bar, 195, 8);  // the right arrow
  EXPECT_EQ(TakeEvents(), (Log{"LineDown 2", "Change 2"}));
  EXPECT_TRUE(Bar->Focused());  // a press focuses the bar
  Wait(TScrollBarTracker::kFirstDelay - 1);
  EXPECT_TRUE(TakeEvents().empty());
  Wait(1);
  EXPECT_EQ(TakeEvents(), (Log{"LineDown 4", "Change 4"}));
  Wait(2 * TScrollBarTracker::kRepeatRate);
  EXPECT_EQ(TakeEvents(), (Log{"LineDown 6", "Change 6", "LineDown 8", "Change 8"}));
  // Off the arrow the steps pause, and come back with the pointer.
  Move(Bar, 100, 8);
  Wait(3 * TScrollBarTracker::kRepeatRate);
  EXPECT_TRUE(TakeEvents().empty());
  Move(Bar, 190, 8);
  Wait(TScrollBarTracker::kRepeatRate);
  EXPECT_EQ(TakeEvents(), (Log{"LineDown 10", "Change 10"}));
  Up(Bar, 190, 8);
  EXPECT_EQ(TakeEvents(), (Log{"EndScroll 10"}));
  Wait(1000);
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

// The thumb (16 pixels without a page) moves over 152 of the track's 168 pixels: position p
// puts it 152 * p / 100 pixels in.
TEST_F(ScrollBarTest, AHeldTrackPagesUntilTheThumbReachesThePointer) {
  Bar->SetLargeChange(10);
  Down(Bar, 136, 8);
  EXPECT_EQ(TakeEvents(), (Log{"PageDown 10", "Change 10"}));
  EXPECT_EQ(ColorAt(Bar, 180, 8), ColorToRGB(cl3DDkShadow));  // the track held down, from the thumb on
  Wait(TScrollBarTracker::kFirstDelay);
  Wait(10 * TScrollBarTracker::kRepeatRate);
  EXPECT_EQ(TakeEvents(), (Log{"PageDown 20", "Change 20", "PageDown 30", "Change 30", "PageDown 40", "Change 40",
                               "PageDown 50", "Change 50", "PageDown 60", "Change 60", "PageDown 70", "Change 70"}));
  EXPECT_NE(ColorAt(Bar, 180, 8), ColorToRGB(cl3DDkShadow));  // the thumb reached the pointer
  Up(Bar, 136, 8);
  EXPECT_EQ(TakeEvents(), (Log{"EndScroll 70"}));
}

TEST_F(ScrollBarTest, TheThumbDraggedTellsEachPlaceThenItsLastAndTheEnd) {
  Down(Bar, 20, 8);  // 4 pixels into the thumb
  EXPECT_TRUE(TakeEvents().empty());
  Move(Bar, 20 + 76, 8);
  Move(Bar, 300, 30);  // beyond the end: the last position
  Move(Bar, 20 + 76, 8);
  EXPECT_EQ(TakeEvents(), (Log{"Track 50", "Change 50", "Track 100", "Change 100", "Track 50", "Change 50"}));
  Up(Bar, 20 + 76, 8);
  EXPECT_EQ(TakeEvents(), (Log{"Position 50", "EndScroll 50"}));
  EXPECT_EQ(Bar->Position(), 50);
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(ScrollBarTest, TheMovingKeysScrollTheFocusedBarAndOnScrollMayChangeWhereItGoes) {
  Bar->SetParams(50, 0, 100);
  Bar->SetPageSize(10);
  Bar->SetSmallChange(5);
  Bar->SetLargeChange(20);
  Bar->SetFocus();
  struct Case {
    uint16_t Key;
    int Position;
  } cases[] = {{VK_RIGHT, 55}, {VK_DOWN, 60}, {VK_LEFT, 55}, {VK_UP, 50},
               {VK_NEXT, 70},  {VK_PRIOR, 50}, {VK_END, 91}, {VK_HOME, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    Press(c.Key);
    EXPECT_EQ(Bar->Position(), c.Position);
  }
  TakeEvents();
  Press(VK_RIGHT);
  EXPECT_EQ(TakeEvents(), (Log{"LineDown 5", "Change 5", "EndScroll 5"}));
  Bar->OnScroll = [](TObject*, TScrollCode code, int32_t& position) {
    if (code == TScrollCode::scBottom) position = 33;
  };
  Press(VK_END);
  EXPECT_EQ(Bar->Position(), 33);
}

TEST_F(ScrollBarTest, TheLookShowsThePressedArrowTheThumbsPlaceTheFocusAndTheDisabledBar) {
  // At 50 the thumb stands 76 pixels into the track: [92, 108).
  Bar->SetPosition(50);
  EXPECT_EQ(ColorAt(Bar, 107, 15), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(ColorAt(Bar, 91, 15), ColorAt(Bar, 90, 14));  // the track's dither before it
  // Focused, a dotted rectangle inverts every other pixel inside the thumb's face.
  auto faceChanged = [&] {
    return ColorAt(Bar, 95, 3) != ColorToRGB(clBtnFace) || ColorAt(Bar, 96, 3) != ColorToRGB(clBtnFace);
  };
  EXPECT_FALSE(faceChanged());
  Bar->SetFocus();
  EXPECT_TRUE(faceChanged());
  // The right arrow raised, then pushed flat while held.
  EXPECT_EQ(ColorAt(Bar, 185, 1), ColorToRGB(clBtnHighlight));
  Down(Bar, 192, 8);
  EXPECT_EQ(ColorAt(Bar, 184, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ColorAt(Bar, 185, 1), ColorToRGB(clBtnFace));
  Up(Bar, 192, 8);
  EXPECT_EQ(ColorAt(Bar, 185, 1), ColorToRGB(clBtnHighlight));
  vcl::test::SaveTestPicture(Snapshot(Form));
  // Disabled: no thumb, grey arrows.
  Bar->SetEnabled(false);
  EXPECT_NE(ColorAt(Bar, 107, 15), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(ColorAt(Bar, 191, 8), ColorToRGB(clBtnShadow));
}

TEST_F(ScrollBarTest, AFormFileWritesBackUnchangedAndABadRangeFailsToLoad) {
  const char* text = R"(object F: TForm
  Left = 0
  Top = 0
  Width = 240
  Height = 160
  object ScrollBar1: TScrollBar
    Left = 8
    Top = 8
    Width = 16
    Height = 121
    Kind = sbVertical
    LargeChange = 10
    Max = -5
    Min = -20
    PageSize = 4
    Position = -8
    SmallChange = 2
    TabOrder = 0
    TabStop = False
  end
  object ScrollBar2: TScrollBar
    Left = 40
    Top = 8
    Width = 121
    Height = 16
    PageSize = 0
    TabOrder = 1
  end
end
)";
  TComponent* form = ReadComponent(ParseFormText(text));
  auto* bar = static_cast<TScrollBar*>(form->FindComponent("ScrollBar1"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Min(), -20);
  EXPECT_EQ(bar->Position(), -8);
  const std::string written = ComponentToText(form);
  EXPECT_EQ(written.substr(written.find("\n  object ")), std::string(text).substr(std::string(text).find("\n  object ")));
  form->Free();
  std::string bad = text;
  bad.replace(bad.find("Min = -20"), 9, "Min = 10 ");
  try {
    ReadComponent(ParseFormText(bad));
    ADD_FAILURE() << "a range with Max below Min loaded";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("Scroll bar property out of range"), std::string::npos) << e.what();
  }
}

// The memo's bar and a scrolling control's bar follow a press through the same tracking.
TEST_F(ScrollBarTest, TheMemosAndTheFormsBarsRepeatAndDragTheirThumbs) {
  auto* memo = Add<TMemo>(Form, Bounds(10, 40, 150, 80));
  memo->SetScrollBars(TScrollStyle::ssVertical);
  std::string many;
  for (int i = 0; i < 40; ++i) many += "row " + std::to_string(i) + "\r\n";
  memo->SetText(many);
  Application->ProcessMessages();
  const TRect client = memo->ClientRect();
  const int barX = client.Right + 8;
  Down(memo, barX, client.Bottom - 4);
  Wait(TScrollBarTracker::kFirstDelay + TScrollBarTracker::kRepeatRate);
  Up(memo, barX, client.Bottom - 4);
  EXPECT_EQ(memo->TopRow(), 3);
  Wait(1000);
  EXPECT_EQ(memo->TopRow(), 3);
  // The thumb dragged to the track's end shows the last rows.
  Down(memo, barX, 16 + 4);
  Move(memo, barX, client.Bottom + 100);
  const int rows = memo->TopRow();
  EXPECT_GT(rows, 20);
  Up(memo, barX, client.Bottom + 100);
  EXPECT_EQ(memo->TopRow(), rows);

  auto* far = Add<TMemo>(Form, Bounds(10, 400, 50, 50));  // beyond the form's bottom: the form scrolls
  Application->ProcessMessages();
  ASSERT_TRUE(Form->VertScrollBar()->IsScrollBarVisible());
  const TRect formClient = Form->ClientRect();
  Down(Form, formClient.Right + 8, 16 + 4);
  Move(Form, formClient.Right + 8, formClient.Bottom);
  EXPECT_EQ(Form->VertScrollBar()->Position(), Form->VertScrollBar()->Range() - formClient.Height());
  EXPECT_EQ(far->Top() + Form->VertScrollBar()->Position(), 400);
  Up(Form, formClient.Right + 8, formClient.Bottom);
}

}  // namespace

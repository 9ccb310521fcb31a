// The image's settings: the cross-rules of the Solvane's setters, the position model of
// track bars and dials with its event, the position mapping, copying and streaming.
#include <gtest/gtest.h>

#include "support/DesktopFixture.h"
#include "vcl/FormFile.h"
#include "vcl/SysUtils.h"
#include "vogImage.h"
#include "vogLayeredWindow.h"

using namespace vcl;
using namespace vog;

namespace {

class ImageSettingsTest : public vcl::test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    RegisterClass(TvogImage::StaticClass());
    Form = new TForm(nullptr);
    Form->SetBounds(50, 50, 400, 300);
    Image = new TvogImage(Form);
    Image->SetName("Image");
    Image->SetParent(Form);
    Image->SetBounds(10, 10, 20, 20);
    Image->OnPositionChange = [this](TObject* sender) {
      Senders.push_back(sender);
      Events.push_back(S()->Position());
    };
  }
  void TearDown() override {
    Form->Free();
    DesktopTest::TearDown();
  }
  TvogSolvane* S() { return Image->Solvane(); }
  void TrackBar(TTrackBarOrientation orientation) {
    S()->SetGraphicStyle(TGraphicStyle::gsTrackBar);
    S()->Orientation = orientation;
    S()->SetStartPosition(10);
    S()->SetRange(100);
  }
  TForm* Form = nullptr;
  TvogImage* Image = nullptr;
  std::vector<TObject*> Senders;
  std::vector<int> Events;
};

TEST_F(ImageSettingsTest, ConstructorValuesDifferFromTheDialsStreamingDefaults) {
  EXPECT_EQ(S()->TransparentColor, clLime);
  EXPECT_EQ(S()->StickyGap, 20);
  EXPECT_EQ(S()->Range(), 100);
  EXPECT_FALSE(S()->Dragging);
  EXPECT_EQ(S()->Dial()->RotateStyle, TDialRotateStyle::drsCircular);
  EXPECT_EQ(S()->Dial()->DragSpeed, TDialDragSpeed::ddsFast);
  EXPECT_TRUE(S()->Dial()->GetOriginal()->Empty());
  const std::string text = ComponentToText(Form);
  EXPECT_NE(text.find("Solvane.Dial.StartAngle = 0"), std::string::npos) << text;
  EXPECT_NE(text.find("Solvane.Dial.EndAngle = 100"), std::string::npos) << text;
  EXPECT_EQ(text.find("Solvane.Range"), std::string::npos) << text;
}

TEST_F(ImageSettingsTest, TrackBarPositionsMoveTheThumb) {
  struct Case {
    TTrackBarOrientation orientation;
    int first, value, stored, coordinate;
  };
  const Case cases[] = {
      {TTrackBarOrientation::trHorizontal, 50, 150, 100, 110},  // above Range: clamped
      {TTrackBarOrientation::trHorizontal, 50, -5, -5, 5},      // no lower bound
      {TTrackBarOrientation::trVertical, 50, 0, 0, 110},        // 0 at the bottom
      {TTrackBarOrientation::trVertical, 50, 100, 100, 10},     // Range at the top
  };
  for (const Case& c : cases) {
    TrackBar(c.orientation);
    S()->SetPosition(c.first);
    S()->SetPosition(c.value);
    EXPECT_EQ(S()->Position(), c.stored) << c.value;
    bool horizontal = c.orientation == TTrackBarOrientation::trHorizontal;
    EXPECT_EQ(horizontal ? Image->Left() : Image->Top(), c.coordinate) << c.value;
    EXPECT_EQ(horizontal ? Image->Top() : Image->Left(), 10) << "the other axis stays";
    Image->SetBounds(10, 10, 20, 20);
  }
}

TEST_F(ImageSettingsTest, ThumbStaysWhileDragging) {
  TrackBar(TTrackBarOrientation::trHorizontal);
  S()->Dragging = true;
  S()->SetPosition(40);
  EXPECT_EQ(S()->Position(), 40);
  EXPECT_EQ(Image->Left(), 10);
}

TEST_F(ImageSettingsTest, EventFiresForEveryRequestedChangeWithTheSolvaneAsSender) {
  TrackBar(TTrackBarOrientation::trHorizontal);
  S()->SetPosition(100);
  S()->SetPosition(105);  // clamped back to 100: nothing changes, the event still fires
  S()->SetPosition(100);  // the stored value: nothing at all
  EXPECT_EQ(Events, (std::vector<int>{100, 100}));
  EXPECT_EQ(Senders, (std::vector<TObject*>{S(), S()}));
  Form->SetDesigning(true);
  S()->SetPosition(20);
  EXPECT_EQ(S()->Position(), 20);
  EXPECT_EQ(Events.size(), 2u) << "no event in the designer";
}

TEST_F(ImageSettingsTest, DialPositionsClampToTheArc) {
  S()->SetGraphicStyle(TGraphicStyle::gsDial);
  S()->Dial()->SetStartAngle(30);
  S()->Dial()->SetEndAngle(330);
  S()->SetPosition(400);
  EXPECT_EQ(S()->Position(), 300);
  S()->SetPosition(-10);
  EXPECT_EQ(S()->Position(), 0);
  S()->SetPosition(0);
  EXPECT_EQ(Events, (std::vector<int>{300, 0}));
  S()->SetRange(500);  // an end angle beyond a turn: clamped to 360 on the way
  EXPECT_EQ(S()->Range(), 360);
}

TEST_F(ImageSettingsTest, SwitchingToADialForcesItsRules) {
  S()->SetStartPosition(500);
  S()->SetRange(1000);
  S()->SetOutlineDrag(true);
  S()->SetGraphicStyle(TGraphicStyle::gsDial);
  EXPECT_EQ(S()->StartPosition(), 0);
  EXPECT_EQ(S()->Range(), 360);
  EXPECT_FALSE(S()->OutlineDrag());
  EXPECT_TRUE(S()->AutoDrag());
  S()->SetAutoDrag(false);
  EXPECT_TRUE(S()->AutoDrag());
  S()->SetOutlineDrag(true);
  EXPECT_FALSE(S()->OutlineDrag());
  S()->SetStartPosition(-1);
  EXPECT_EQ(S()->StartPosition(), 0);
  EXPECT_TRUE(Image->GetIsDial());
}

TEST_F(ImageSettingsTest, StickyAndOutlineExcludeEachOtherOnlyForForms) {
  S()->SetOutlineDrag(true);
  S()->SetSticky(true);
  EXPECT_TRUE(S()->Sticky()) << "an image may have both";
  S()->SetGraphicStyle(TGraphicStyle::gsForm);
  EXPECT_FALSE(S()->Sticky()) << "a form style with an outline drops sticky edges";
  S()->SetSticky(true);
  EXPECT_FALSE(S()->Sticky());
  S()->SetOutlineDrag(false);
  S()->SetSticky(true);
  EXPECT_TRUE(S()->Sticky());
  S()->SetOutlineDrag(true);
  EXPECT_FALSE(S()->Sticky());
  EXPECT_TRUE(Image->GetIsForm());
}

TEST_F(ImageSettingsTest, DialAnglesAreTheSolvanesPositions) {
  S()->Dial()->SetStartAngle(45);
  EXPECT_EQ(S()->StartPosition(), 45);
  S()->SetRange(0x12345);
  EXPECT_EQ(S()->Dial()->GetEndAngle(), 0x2345) << "the low 16 bits";
}

TEST_F(ImageSettingsTest, MappingReadsTheThumbsBounds) {
  TrackBar(TTrackBarOrientation::trHorizontal);
  Image->SetLeft(60);
  EXPECT_EQ(Image->MapToPosition(255), 127);
  Image->SetLeft(0);
  EXPECT_EQ(Image->MapToPosition(255), -25) << "truncated toward zero";
  EXPECT_EQ(Image->MapFromPosition(200, 100), 60);
  S()->Orientation = TTrackBarOrientation::trVertical;
  Image->SetTop(35);
  EXPECT_EQ(Image->MapToPosition(200), 150);
  EXPECT_EQ(Image->MapFromPosition(200, 100), 60) << "measured from the top of the track";
  EXPECT_THROW(Image->MapFromPosition(0, 5), EZeroDivide);
  S()->SetRange(0);
  EXPECT_THROW(Image->MapToPosition(255), EZeroDivide);
}

TEST_F(ImageSettingsTest, AssignCopiesTheSettingsThroughTheSetters) {
  TvogSolvane source;
  source.TransparentColor = clRed;
  source.SetGraphicStyle(TGraphicStyle::gsDial);
  source.SetStartPosition(30);
  source.SetRange(200);
  source.StickyGap = 7;
  source.SetPosition(20);
  Image->SetSolvane(&source);
  EXPECT_EQ(S()->TransparentColor, clRed);
  EXPECT_EQ(S()->GraphicStyle(), TGraphicStyle::gsDial);
  EXPECT_EQ(S()->StickyGap, 7);
  EXPECT_EQ(S()->Range(), 200);
  // Position is copied before Range, against the range in force then (30..100).
  EXPECT_EQ(S()->Position(), 20);
  EXPECT_TRUE(S()->AutoDrag());
  EXPECT_THROW(S()->Assign(S()->Dial()), EConvertError);
  EXPECT_EQ(S()->TransparentColor, clRed);
}

TEST_F(ImageSettingsTest, LayeredWindowTakesTheColourAndIsDroppedWithItsComponentWhereverItLived) {
  auto* layered = new TvogLayeredWindow(Form);
  layered->SetLayerColor(clBlue);
  S()->TransparentColor = clRed;
  S()->SetLayeredWindow(layered);
  EXPECT_EQ(layered->LayerColor(), clRed);
  layered->Free();
  EXPECT_EQ(S()->LayeredWindow(), nullptr);
  auto* unowned = new TvogLayeredWindow(nullptr);
  S()->SetLayeredWindow(unowned);
  unowned->Free();
  EXPECT_EQ(S()->LayeredWindow(), nullptr);
}

TEST_F(ImageSettingsTest, StreamedDialAnglesOverrideThePositionsAndLoadingRenders) {
  Form->Free();
  Form = nullptr;
  const std::string text =
      "object Form1: TForm\n"
      "  object Image: TvogImage\n"
      "    Solvane.GraphicStyle = gsDial\n"
      "    Solvane.StartPosition = 10\n"
      "    Solvane.Position = 95\n"
      "    Solvane.Range = 20\n"
      "    Solvane.Dial.StartAngle = 100\n"
      "    Solvane.Dial.EndAngle = 300\n"
      "  end\n"
      "end\n";
  Form = new TForm(nullptr);
  ReadComponent(ParseFormText(text), Form);
  auto* image = static_cast<TvogImage*>(Form->FindComponent("Image"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Solvane()->StartPosition(), 100);
  EXPECT_EQ(image->Solvane()->Range(), 300);
  EXPECT_EQ(image->Solvane()->Position(), 90) << "clamped against the range in force when it was read";
  EXPECT_TRUE(image->Solvane()->AutoDrag());
  EXPECT_EQ(image->Form(), Form);
}

// The image publishes all that the framework's image does, in its order, then its own three.
TEST(vogImagePublishedTest, TheFrameworksImagePropertiesComeFirstThenTheImagesOwn) {
  std::vector<std::string> names, expected;
  for (auto& p : TImage::StaticClass().Properties) expected.push_back(p->Name);
  for (auto& p : TvogImage::StaticClass().Properties) names.push_back(p->Name);
  EXPECT_EQ(expected.size(), 2u + 37u);  // the component's Name and Tag, then the image's 37
  for (const char* own : {"OnvogMouseMove", "Solvane", "OnPositionChange"}) expected.push_back(own);
  EXPECT_EQ(names, expected);
}

}  // namespace

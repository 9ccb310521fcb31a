// Splitters on a form of the headless desktop: a drag resizes the aligned neighbour within
// MinSize and the space left, AutoSnap closes it, OnCanResize changes or refuses the size, the
// drag shows as an inverted line or resizes live, and a form file reads and writes back.
#include <gtest/gtest.h>

#include <string>

#include "raster/PngCodec.h"
#include "support/FormFixture.h"
#include "support/PixelAssert.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormFile.h"

using namespace vcl;

namespace {

// A panel 100 wide on the left, the splitter beside it, and a panel filling the rest.
class SplitterTest : public vcl::test::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Left = Add<TPanel>(Form, Bounds(0, 0, 100, 10));
    Left->SetAlign(TAlign::alLeft);
    Splitter = Add<TSplitter>(Form, Bounds(100, 0, 3, 10));
    Splitter->OnMoved = [this](TObject*) { ++Moves; };
    Rest = Add<TPanel>(Form, Bounds(200, 0, 10, 10));
    Rest->SetAlign(TAlign::alClient);
  }
  // Drags the splitter from its middle to a client x of the form.
  void DragTo(int formX) {
    const int y = Form->ClientHeight() / 2;
    Down(Form, Splitter->Left() + 1, y);
    Move(Form, formX, y);
    Up(Form, formX, y);
  }

  TPanel* Left = nullptr;
  TSplitter* Splitter = nullptr;
  TPanel* Rest = nullptr;
  int Moves = 0;
};

TEST_F(SplitterTest, ADragResizesTheNeighbourWithinMinSizeAndTheSpaceLeft) {
  EXPECT_EQ(Splitter->Left(), 100);
  EXPECT_EQ(Splitter->Height(), Form->ClientHeight());
  EXPECT_EQ(Splitter->Cursor(), crHSplit);
  // The largest size leaves MinSize to the client panel beside the splitter's 3 pixels.
  const int largest = Form->ClientWidth() - 30 - 3;
  struct Case {
    int To;  // the pointer's form x, from 101
    bool AutoSnap;
    int Width;
  } cases[] = {{151, true, 150}, {61, true, 60},    {20, true, 30},  {10, true, 0},
               {10, false, 30},  {290, true, largest}, {101, true, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << c.To << (c.AutoSnap ? " snapping" : ""));
    Left->SetWidth(100);
    Moves = 0;
    Splitter->SetAutoSnap(c.AutoSnap);
    DragTo(c.To);
    EXPECT_EQ(Left->Width(), c.Width);
    EXPECT_EQ(Splitter->Left(), c.Width);
    EXPECT_EQ(Moves, c.Width == 100 ? 0 : 1);
  }
  // A neighbour closed to nothing is still found and dragged open again.
  Left->SetWidth(0);
  DragTo(80);
  EXPECT_EQ(Left->Width(), 79);
}

TEST_F(SplitterTest, OnCanResizeChangesOrRefusesTheNewSizeAndEscCancels) {
  Splitter->OnCanResize = [](TObject*, int32_t& size, bool& accept) {
    if (size > 200) accept = false;
    size = size / 25 * 25;
  };
  DragTo(141);
  EXPECT_EQ(Left->Width(), 125);
  DragTo(260);  // refused: the size stays as it was
  EXPECT_EQ(Left->Width(), 125);
  EXPECT_EQ(Moves, 1);
  // Esc ends a drag where it began.
  const int y = Form->ClientHeight() / 2;
  Down(Form, 126, y);
  Move(Form, 176, y);
  Press(VK_ESCAPE);
  Up(Form, 176, y);
  EXPECT_EQ(Left->Width(), 125);
  EXPECT_EQ(Moves, 1);
  EXPECT_FALSE(Application->InputHook());
}

TEST_F(SplitterTest, TheDragShowsAnInvertedLineOverTheParentOrResizesLive) {
  const int y = Form->ClientHeight() / 2;
  const TColor face = ColorToRGB(clBtnFace), inverted = TColor(0xFFFFFF ^ uint32_t(face));
  struct Case {
    TResizeStyle Style;
    int InvertedOfTwo;  // of two pixels side by side on the line
  } cases[] = {{TResizeStyle::rsPattern, 1}, {TResizeStyle::rsLine, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Style));
    Left->SetWidth(100);
    Splitter->SetResizeStyle(c.Style);
    Down(Form, 101, y);
    Move(Form, 151, y);
    EXPECT_EQ(Left->Width(), 100);  // not yet
    const int shown = (ColorAt(Form, 150, y) == inverted) + (ColorAt(Form, 151, y) == inverted);
    EXPECT_EQ(shown, c.InvertedOfTwo);
    if (c.Style == TResizeStyle::rsPattern)
      vcl::test::SaveTestPicture(Snapshot(Form));
    Move(Form, 171, y);  // the line moves: its old place is restored
    EXPECT_EQ(ColorAt(Form, 150, y), face);
    EXPECT_EQ(ColorAt(Form, 151, y), face);
    Up(Form, 171, y);
    EXPECT_EQ(Left->Width(), 170);
    EXPECT_NE(ColorAt(Form, 175, y), inverted);
    EXPECT_NE(ColorAt(Form, 176, y), inverted);
  }
  Splitter->SetResizeStyle(TResizeStyle::rsUpdate);
  Down(Form, 171, y);
  Move(Form, 131, y);
  EXPECT_EQ(Left->Width(), 130);
  Up(Form, 131, y);
}

// Each side: the neighbour grows by the drag towards the rest, and keeps its far edge.
TEST_F(SplitterTest, EachAlignmentResizesItsNeighbourAndSetsTheCursor) {
  Left->Free();
  Splitter->Free();
  const int w = Form->ClientWidth(), h = Form->ClientHeight();
  struct Case {
    TAlign Align;
    TRect Neighbour, Bar;
    TPoint From, To;
    TRect Resized;
    TCursor Cursor;
  } cases[] = {
      {TAlign::alRight, Bounds(w - 80, 0, 80, h), Bounds(w - 83, 0, 3, h), {w - 82, 50}, {w - 122, 50},
       Bounds(w - 120, 0, 120, h), crHSplit},
      {TAlign::alTop, Bounds(0, 0, w, 60), Bounds(0, 60, w, 3), {50, 61}, {50, 91}, Bounds(0, 0, w, 90), crVSplit},
      {TAlign::alBottom, Bounds(0, h - 50, w, 50), Bounds(0, h - 53, w, 3), {50, h - 52}, {50, h - 72},
       Bounds(0, h - 70, w, 70), crVSplit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Align));
    auto* neighbour = Add<TPanel>(Form, c.Neighbour);
    neighbour->SetAlign(c.Align);
    auto* splitter = new TSplitter(Form);
    splitter->SetAlign(c.Align);
    splitter->SetParent(Form);
    splitter->SetBoundsRect(c.Bar);
    Rest->BringToFront();  // the rest is aligned last
    EXPECT_EQ(splitter->Cursor(), c.Cursor);
    Down(Form, c.From.X, c.From.Y);
    Move(Form, c.To.X, c.To.Y);
    Up(Form, c.To.X, c.To.Y);
    EXPECT_EQ(neighbour->BoundsRect(), c.Resized);
    splitter->Free();
    neighbour->Free();
  }
}

TEST_F(SplitterTest, AFormFileWritesBackUnchanged) {
  const char* text = R"(object F: TForm
  Left = 0
  Top = 0
  Width = 240
  Height = 160
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 232
    Height = 41
    Align = alTop
    TabOrder = 0
  end
  object Splitter1: TSplitter
    Left = 0
    Top = 41
    Width = 232
    Height = 3
    Cursor = crVSplit
    Align = alTop
    AutoSnap = False
    Beveled = True
    MinSize = 12
    ResizeStyle = rsUpdate
  end
  object Splitter2: TSplitter
    Left = 0
    Top = 44
    Width = 3
    Height = 90
  end
end
)";
  TComponent* form = ReadComponent(ParseFormText(text));
  auto* splitter = static_cast<TSplitter*>(form->FindComponent("Splitter1"));
  ASSERT_NE(splitter, nullptr);
  EXPECT_EQ(splitter->MinSize(), 12);
  EXPECT_EQ(splitter->ResizeStyle(), TResizeStyle::rsUpdate);
  const std::string written = ComponentToText(form);
  EXPECT_EQ(written.substr(written.find("\n  object ")), std::string(text).substr(std::string(text).find("\n  object ")));
  form->Free();
}

}  // namespace

// Status bars, tool bars and up-down buttons on the headless desktop, and a form file with
// them that reads and writes back unchanged.
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "raster/PngCodec.h"
#include "support/FormFixture.h"
#include "support/PixelAssert.h"
#include "forms/WindowManager.h"
#include "vcl/ComCtrls.h"
#include "vcl/FormFile.h"
#include "vcl/Menus.h"

using namespace vcl;

namespace {

using backend::ModCtrl;
using backend::ModShift;

// A form file from its first child object on: the form's own lines are the forms layer's.
std::string ChildObjects(const std::string& text) { return text.substr(text.find("\n  object ")); }

class ComCtrlsTest : public vcl::test::FormTest {
 protected:
  // A list of 16 x 16 images, white transparent: image 0 a black square from (4, 4) to
  // (11, 11), image 1 all red.
  TImageList* MakeImages() {
    auto* images = new TImageList(Form);
    AddImages(images);
    return images;
  }
  static void AddImages(TCustomImageList* images) {
    TBitmap strip;
    strip.SetSize(32, 16);
    strip.Canvas()->Brush()->SetColor(clWhite);
    strip.Canvas()->FillRect(Rect(0, 0, 32, 16));
    strip.Canvas()->Brush()->SetColor(clBlack);
    strip.Canvas()->FillRect(Rect(4, 4, 12, 12));
    strip.Canvas()->Brush()->SetColor(clRed);
    strip.Canvas()->FillRect(Rect(16, 0, 32, 16));
    images->AddMasked(&strip, clWhite);
  }
  TToolButton* AddButton(TToolBar* bar, int imageIndex, TToolButtonStyle style = TToolButtonStyle::tbsButton) {
    auto* button = new TToolButton(Form);
    button->SetParent(bar);
    button->SetImageIndex(imageIndex);
    button->SetStyle(style);
    return button;
  }
};

// ---------------------------------------------------------------------------------------
// TStatusBar

TEST_F(ComCtrlsTest, StatusPanelsStandSideBySideAndTheLastReachesTheEnd) {
  auto* bar = new TStatusBar(Form);
  EXPECT_EQ(bar->Align(), TAlign::alBottom);
  EXPECT_EQ(bar->Height(), 19);
  bar->SetParent(Form);
  EXPECT_EQ(bar->Width(), Form->ClientWidth());
  for (int width : {60, 80, 50}) bar->Panels()->Add()->SetWidth(width);
  bar->Panels()->Items(1)->SetText("Middle");
  bar->Panels()->Items(2)->SetBevel(TStatusPanelBevel::pbRaised);
  EXPECT_EQ(bar->PanelRect(0), Rect(0, 2, 58, 19));
  EXPECT_EQ(bar->PanelRect(1), Rect(60, 2, 138, 19));
  EXPECT_EQ(bar->PanelRect(2), Rect(140, 2, bar->ClientWidth(), 19));

  auto px = Pixels(bar);
  const TColor S = ColorToRGB(clBtnShadow), H = ColorToRGB(clBtnHighlight);
  EXPECT_EQ(px.At(0, 2), S);    // lowered: shadow above and to the left
  EXPECT_EQ(px.At(57, 18), H);  // highlight below and to the right
  EXPECT_EQ(px.At(58, 10), ColorToRGB(clBtnFace));  // the gap
  EXPECT_EQ(px.At(140, 2), H);  // raised
  TRect ink = px.InkBounds(Rect(62, 4, 136, 17), clBtnFace);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_LE(ink.Left, 66);  // left-justified text
  EXPECT_TRUE(px.InkBounds(Rect(2, 4, 56, 17), clBtnFace).IsEmpty());

  // The simple panel covers the panels with its one line.
  bar->SetSimpleText("Ready");
  bar->SetSimplePanel(true);
  px = Pixels(bar);
  EXPECT_TRUE(px.InkBounds(Rect(62, 4, 136, 17), clBtnFace).IsEmpty());
  EXPECT_FALSE(px.InkBounds(Rect(2, 4, 56, 17), clBtnFace).IsEmpty());
}

TEST_F(ComCtrlsTest, TheSizeGripShowsOnSizeableFormsOnly) {
  auto* bar = Add<TStatusBar>(Form, Bounds(0, 0, 10, 19));
  const int w = bar->Width(), h = bar->Height();
  ASSERT_TRUE(bar->SizeGripShown());
  auto px = Pixels(bar);
  EXPECT_EQ(px.At(w - 11, h - 1), ColorToRGB(clBtnHighlight));  // the outer ridge
  EXPECT_EQ(px.At(w - 10, h - 1), ColorToRGB(clBtnShadow));
  // Dragging the grip resizes the form, which takes the bar along under the mouse.
  const int formWidth = Form->Width(), formHeight = Form->Height();
  const backend::Point grip = At(bar, w - 5, h - 5), to{grip.X + 30, grip.Y + 20};
  Desktop->MouseDown(grip);
  Desktop->MoveMouse(to);
  Desktop->MouseUp(to);
  Application->ProcessMessages();
  EXPECT_EQ(Form->Width(), formWidth + 30);
  EXPECT_EQ(Form->Height(), formHeight + 20);
  EXPECT_EQ(At(bar, w - 5, h - 5).Y, to.Y);
  Form->SetBounds(Form->Left(), Form->Top(), formWidth, formHeight);

  Form->SetBorderStyle(TFormBorderStyle::bsDialog);
  EXPECT_FALSE(bar->SizeGripShown());
  EXPECT_EQ(Pixels(bar).At(w - 10, h - 1), ColorToRGB(clBtnFace));
  Form->SetBorderStyle(TFormBorderStyle::bsSizeable);
  bar->SetSizeGrip(false);
  EXPECT_EQ(Pixels(bar).At(w - 10, h - 1), ColorToRGB(clBtnFace));
}

// ---------------------------------------------------------------------------------------
// TToolBar and TToolButton

TEST_F(ComCtrlsTest, ToolButtonsStandLeftToRightInTheirOrderWithSeparatorsAsWideAsThey) {
  auto* bar = new TToolBar(Form);
  EXPECT_EQ(bar->Align(), TAlign::alTop);
  EXPECT_EQ(bar->Height(), 29);
  bar->SetParent(Form);
  bar->SetButtonWidth(25);
  TToolButton* a = AddButton(bar, 0);
  TToolButton* b = AddButton(bar, 1);
  TToolButton* separator = AddButton(bar, -1, TToolButtonStyle::tbsSeparator);
  TToolButton* c = AddButton(bar, 2);
  EXPECT_EQ(separator->Width(), 8);
  EXPECT_EQ(a->BoundsRect(), Bounds(0, 2, 25, 22));
  EXPECT_EQ(b->Left(), 25);
  EXPECT_EQ(separator->Left(), 50);
  EXPECT_EQ(c->Left(), 58);

  separator->SetWidth(4);
  EXPECT_EQ(c->Left(), 54);
  // A divider is an etched line in the middle of its room.
  separator->SetStyle(TToolButtonStyle::tbsDivider);
  EXPECT_EQ(separator->Width(), 4);
  auto px = Pixels(separator);
  EXPECT_EQ(px.At(1, 10), ColorToRGB(clBtnShadow));
  EXPECT_EQ(px.At(2, 10), ColorToRGB(clBtnHighlight));
  separator->SetStyle(TToolButtonStyle::tbsSeparator);
  EXPECT_EQ(Pixels(separator).At(1, 10), ColorToRGB(clBtnFace));
  c->SetIndex(0);
  EXPECT_EQ(c->Left(), 0);
  EXPECT_EQ(a->Left(), 25);
  c->SetLeft(200);  // a button stays where its order puts it
  EXPECT_EQ(c->Left(), 0);
  b->Hide();
  EXPECT_EQ(separator->Left(), 50);
  b->Free();
  EXPECT_EQ(bar->ButtonCount(), 3);
  EXPECT_EQ(separator->Left(), 50);

  // Buttons that do not fit go to the next row; an auto-sized bar takes the rows' height.
  bar->SetAutoSize(true);
  EXPECT_EQ(bar->ClientHeight(), 26);
  bar->SetAlign(TAlign::alNone);
  bar->SetWidth(40);
  EXPECT_EQ(a->BoundsRect(), Bounds(0, 24, 25, 22));
  EXPECT_EQ(bar->ClientHeight(), 48);
}

TEST_F(ComCtrlsTest, EdgeBordersLieAroundTheClientArea) {
  auto* bar = Add<TToolBar>(Form, Bounds(0, 0, 10, 29));
  const int height = bar->Height();
  EXPECT_EQ(bar->ClientHeight(), height - 2);  // the top edge
  auto px = Pixels(bar);
  EXPECT_EQ(px.At(20, 0), ColorToRGB(clBtnShadow));  // etched: lowered outside, raised inside
  EXPECT_EQ(px.At(20, 1), ColorToRGB(clBtnHighlight));
  bar->SetEdgeBorders({TEdgeBorder::ebTop, TEdgeBorder::ebBottom});
  EXPECT_EQ(bar->ClientHeight(), height - 4);
  px = Pixels(bar);
  EXPECT_EQ(px.At(20, height - 2), ColorToRGB(clBtnShadow));
  EXPECT_EQ(px.At(20, height - 1), ColorToRGB(clBtnHighlight));
  bar->SetEdgeOuter(TEdgeStyle::esNone);
  EXPECT_EQ(bar->ClientHeight(), height - 2);
}

TEST_F(ComCtrlsTest, FlatButtonsShowTheirFrameUnderTheMouseAndSinkWhilePressed) {
  auto* bar = Add<TToolBar>(Form, Bounds(0, 0, 10, 29));
  bar->SetFlat(true);
  bar->SetImages(MakeImages());
  TToolButton* button = AddButton(bar, 1);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  const TColor face = ColorToRGB(Form->Color());  // a flat bar is transparent
  EXPECT_EQ(Pixels(button).At(0, 0), face);
  EXPECT_EQ(Pixels(button).At(4, 3), ColorToRGB(clRed));  // the image, centred
  Move(button, 10, 10);
  EXPECT_EQ(Pixels(button).At(0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Pixels(button).At(22, 21), ColorToRGB(clBtnShadow));
  Down(button, 10, 10);
  auto px = Pixels(button);
  EXPECT_EQ(px.At(0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(px.At(5, 4), ColorToRGB(clRed));  // the image moves down and right
  EXPECT_EQ(px.At(4, 3), face);
  Up(button, 10, 10);
  EXPECT_EQ(clicks, 1);
  Move(bar, 100, 10);
  EXPECT_EQ(Pixels(button).At(0, 0), face);

  // A non-flat bar's buttons are always raised.
  bar->SetFlat(false);
  px = Pixels(button);
  EXPECT_EQ(px.At(0, 0), ColorToRGB(cl3DLight));
  EXPECT_EQ(px.At(1, 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(px.At(22, 21), ColorToRGB(cl3DDkShadow));
}

TEST_F(ComCtrlsTest, ADisabledButtonShowsAGreyedImageAndTakesNoClick) {
  auto* bar = Add<TToolBar>(Form, Bounds(0, 0, 10, 29));
  bar->SetFlat(true);
  bar->SetImages(MakeImages());
  TToolButton* button = AddButton(bar, 0);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  const int x = 3, y = 3;  // the image's corner in a 23 x 22 button
  EXPECT_EQ(Pixels(button).At(x + 4, y + 4), ColorToRGB(clBlack));
  button->SetEnabled(false);
  auto px = Pixels(button);
  EXPECT_EQ(px.At(x + 4, y + 4), ColorToRGB(clBtnShadow));
  EXPECT_EQ(px.At(x + 11, y + 11), ColorToRGB(clBtnShadow));
  EXPECT_EQ(px.At(x + 12, y + 12), ColorToRGB(clBtnHighlight));  // the highlight copy shows below
  EXPECT_EQ(px.At(x + 2, y + 2), ColorToRGB(Form->Color()));      // transparent shows the form behind the flat bar
  Click(button, 10, 10);
  EXPECT_EQ(clicks, 0);
}

// The arrow part pops the menu below the button's left edge, drawn down while it shows; the
// rest clicks. A plain button with a menu pops it from anywhere and clicks nothing.
TEST_F(ComCtrlsTest, ADropDownButtonPopsItsMenuFromTheArrowAndClicksFromTheRest) {
  auto* bar = Add<TToolBar>(Form, Bounds(0, 0, 10, 29));
  auto* menu = new TPopupMenu(Form);
  auto* item = new TMenuItem(Form);
  item->SetCaption("One");
  menu->Items()->Add(item);
  std::vector<std::string> log;
  item->OnClick = [&](TObject*) { log.push_back("one"); };
  TToolButton* drop = AddButton(bar, -1, TToolButtonStyle::tbsDropDown);
  TToolButton* plain = AddButton(bar, -1);
  for (TToolButton* b : {drop, plain}) {
    b->SetDropdownMenu(menu);
    b->OnClick = [&log, b, drop](TObject*) { log.push_back(b == drop ? "drop" : "plain"); };
  }
  EXPECT_EQ(drop->Width(), 23 + kDropDownArrowWidth);
  EXPECT_EQ(drop->ArrowRect(), Rect(23, 0, 34, 22));
  EXPECT_EQ(plain->Left(), drop->Width());
  auto arrowInk = Pixels(drop).InkBounds(Rect(25, 3, 32, 19), clBtnFace);
  EXPECT_EQ(arrowInk.Width(), 5);  // the triangle
  EXPECT_EQ(arrowInk.Height(), 3);
  vcl::test::SaveTestPicture(Snapshot(Form));

  TRect shown;
  TColor arrowCorner = clNone;
  Application->OnModalBegin = [&](TObject*) {
    for (forms::TWindowRecord* w : forms::TWindowManager::Instance().TopLevel())
      if (dynamic_cast<TPopupWindow*>(w->Control) && w->Control->Visible()) shown = w->Control->BoundsRect();
    forms::TWindowManager::Instance().PaintAndPresent();
    const backend::Point corner = At(drop, 23, 0);
    arrowCorner = vcl::test::ControlPixels{Snapshot(Form), {-Form->Left(), -Form->Top()}}.At(corner.X, corner.Y);
    Desktop->KeyDown(VK_DOWN);
    Desktop->KeyDown(VK_RETURN);
  };
  Click(drop, 5, 5);
  EXPECT_EQ(log, std::vector<std::string>{"drop"});
  Click(drop, 28, 10);
  const backend::Point below = At(drop, 0, drop->Height());
  EXPECT_EQ(shown.TopLeft(), (TPoint{below.X, below.Y}));
  EXPECT_EQ(arrowCorner, ColorToRGB(clBtnShadow));  // the arrow part sunk while the menu shows
  Click(plain, 5, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"drop", "one", "one"}));
  EXPECT_EQ(Pixels(drop).At(23, 0), ColorToRGB(cl3DLight));  // raised again
  Application->OnModalBegin = nullptr;
  EXPECT_FALSE(Application->Terminated());
}

// A button for a menu item takes its caption and state and pops the item's sub-menu.
TEST_F(ComCtrlsTest, AMenuItemButtonTakesTheItemAndPopsItsSubMenu) {
  auto* bar = Add<TToolBar>(Form, Bounds(0, 0, 10, 29));
  auto* menu = new TMainMenu(Form);
  auto* file = new TMenuItem(Form);
  file->SetCaption("&File");
  file->SetHint("Files");
  menu->Items()->Add(file);
  auto* open = new TMenuItem(Form);
  open->SetCaption("&Open");
  file->Add(open);
  int opened = 0;
  open->OnClick = [&](TObject*) { ++opened; };
  TToolButton* button = AddButton(bar, -1);
  button->SetMenuItem(file);
  EXPECT_EQ(button->Caption(), "&File");
  EXPECT_EQ(button->Hint(), "Files");
  Desktop->MouseDown(At(button, 5, 5));
  Desktop->MouseUp(At(button, 5, 5));
  Desktop->KeyDown(VK_DOWN);
  Desktop->KeyDown(VK_RETURN);
  Application->ProcessMessages();
  EXPECT_EQ(opened, 1);
  open->Free();
  Click(button, 5, 5);  // nothing to pop: a plain click
  file->Free();
  EXPECT_EQ(button->MenuItem(), nullptr);
  EXPECT_FALSE(Application->Terminated());
}

// Captions under the images make every button as wide as the widest caption and as high as
// image and text; in a list they stand right of the images.
TEST_F(ComCtrlsTest, CaptionsShowUnderOrBesideTheImages) {
  auto* bar = Add<TToolBar>(Form, Bounds(0, 0, 10, 29));
  bar->SetImages(MakeImages());
  TToolButton* a = AddButton(bar, 1);
  TToolButton* b = AddButton(bar, 1);
  a->SetCaption("Go");
  b->SetCaption("Wider caption");
  EXPECT_EQ(a->Width(), 23);
  bar->SetShowCaptions(true);
  TBitmap measure;
  measure.Canvas()->SetFont(bar->Font());
  const int textWidth = measure.Canvas()->TextWidth("Wider caption"), textHeight = measure.Canvas()->TextHeight("Wg");
  EXPECT_EQ(a->Width(), textWidth + 6);
  EXPECT_EQ(b->Left(), a->Width());
  EXPECT_EQ(a->Height(), 16 + 1 + textHeight + 6);
  auto px = Pixels(a);
  const TRect red = px.InkBounds(Rect(2, 2, a->Width() - 2, 20), clBtnFace);
  EXPECT_EQ(red.Top, 3);
  EXPECT_EQ(red.Width(), 16);
  EXPECT_EQ(px.At(red.Left, red.Top), ColorToRGB(clRed));
  const TRect text = px.InkBounds(Rect(2, red.Bottom + 1, a->Width() - 2, a->Height() - 2), clBtnFace);
  ASSERT_FALSE(text.IsEmpty());
  EXPECT_NEAR((text.Left + text.Right) / 2, a->Width() / 2, 2);  // centred under the image
  vcl::test::SaveTestPicture(Snapshot(Form));

  bar->SetList(true);
  EXPECT_EQ(a->Width(), 3 + 16 + 4 + textWidth + 3);
  EXPECT_EQ(a->Height(), 22);
  px = Pixels(a);
  const TRect beside = px.InkBounds(Rect(16 + 4, 2, a->Width() - 2, a->Height() - 2), clBtnFace);
  EXPECT_EQ(beside.Left, 3 + 16 + 4);
  EXPECT_EQ(px.At(3, 3), ColorToRGB(clRed));
}

// Hot images on a flat bar under the mouse, disabled images instead of the greyed copy; a
// transparent bar shows its parent between the buttons, and Transparent is kept only when set.
TEST_F(ComCtrlsTest, HotAndDisabledImagesAndATransparentBar) {
  auto* bar = Add<TToolBar>(Form, Bounds(0, 0, 10, 29));
  bar->SetImages(MakeImages());
  auto* other = new TImageList(Form);
  TBitmap blue;
  blue.SetSize(16, 16);
  blue.Canvas()->Brush()->SetColor(clBlue);
  blue.Canvas()->FillRect(Rect(0, 0, 16, 16));
  other->Add(&blue, nullptr);
  other->Add(&blue, nullptr);
  bar->SetHotImages(other);
  TToolButton* button = AddButton(bar, 1);
  Move(button, 10, 10);
  EXPECT_EQ(Pixels(button).At(8, 8), ColorToRGB(clRed));  // a raised bar has no hot images
  bar->SetFlat(true);
  Move(bar, 100, 10);
  Move(button, 10, 10);
  EXPECT_EQ(Pixels(button).At(8, 8), ColorToRGB(clBlue));
  Move(bar, 100, 10);
  EXPECT_EQ(Pixels(button).At(8, 8), ColorToRGB(clRed));
  bar->SetHotImages(nullptr);
  bar->SetDisabledImages(other);
  button->SetEnabled(false);
  EXPECT_EQ(Pixels(button).At(8, 8), ColorToRGB(clBlue));

  EXPECT_TRUE(bar->Transparent());
  EXPECT_FALSE(bar->IsTransparentStored());
  EXPECT_EQ(Pixels(bar).At(150, 10), ColorToRGB(Form->Color()));
  bar->SetTransparent(false);
  EXPECT_TRUE(bar->IsTransparentStored());
  EXPECT_EQ(Pixels(bar).At(150, 10), ColorToRGB(clBtnFace));
  bar->SetFlat(false);
  bar->SetTransparent(true);
  EXPECT_EQ(Pixels(bar).At(150, 10), ColorToRGB(Form->Color()));
}

TEST_F(ComCtrlsTest, CheckButtonsStayDownAndGroupedOnesOneAtATime) {
  auto* bar = Add<TToolBar>(Form, Bounds(0, 0, 10, 29));
  std::vector<TToolButton*> group;
  for (int i = 0; i < 3; ++i) {
    group.push_back(AddButton(bar, -1, TToolButtonStyle::tbsCheck));
    group.back()->SetGrouped(true);
  }
  AddButton(bar, -1, TToolButtonStyle::tbsSeparator);
  TToolButton* apart = AddButton(bar, -1, TToolButtonStyle::tbsCheck);
  apart->SetGrouped(true);
  apart->SetDown(true);
  Click(group[0], 5, 5);
  EXPECT_TRUE(group[0]->Down());
  Click(group[2], 5, 5);
  EXPECT_FALSE(group[0]->Down());
  EXPECT_TRUE(group[2]->Down());
  EXPECT_TRUE(apart->Down());  // a separator ends the group
  Click(group[2], 5, 5);
  EXPECT_TRUE(group[2]->Down());  // the group is never all up
  group[2]->SetAllowAllUp(true);
  Click(group[2], 5, 5);
  EXPECT_FALSE(group[2]->Down());
}

// ---------------------------------------------------------------------------------------
// TUpDown

TEST_F(ComCtrlsTest, UpDownStepsItsPositionIntoTheAssociatesText) {
  auto* edit = Add<TEdit>(Form, Bounds(78, 4, 35, 21));
  auto* updown = Add<TUpDown>(Form, Bounds(0, 0, 15, 21));
  updown->SetMin(-1);
  updown->SetMax(361);
  updown->SetAssociate(edit);
  EXPECT_EQ(updown->BoundsRect(), Bounds(113, 4, 15, 21));
  EXPECT_EQ(edit->Text(), "0");
  std::vector<std::string> log;
  updown->OnClick = [&](TObject*, TUDBtnType b) { log.push_back(b == TUDBtnType::btNext ? "next" : "prev"); };
  updown->OnChanging = [&](TObject*, bool&) { log.push_back("changing " + std::to_string(updown->Position())); };
  Click(updown, 7, 3);
  Click(updown, 7, 18);
  Click(updown, 7, 18);
  EXPECT_EQ(log, (std::vector<std::string>{"changing 0", "next", "changing 1", "prev", "changing 0", "prev"}));
  EXPECT_EQ(updown->Position(), -1);
  EXPECT_EQ(edit->Text(), "-1");

  // Steps start from a number typed into the associate; a refused step changes nothing.
  edit->SetFocus();
  Desktop->KeyDown('A', backend::ModCtrl);
  Desktop->KeyUp('A', backend::ModCtrl);
  for (char c : std::string("41")) Desktop->TypeChar(uint32_t(c));
  Application->ProcessMessages();
  ASSERT_EQ(edit->Text(), "41");
  updown->SetIncrement(5);
  updown->OnChanging = [](TObject*, bool& allow) { allow = false; };
  Click(updown, 7, 3);
  EXPECT_EQ(edit->Text(), "41");
  updown->OnChanging = nullptr;
  Click(updown, 7, 3);
  EXPECT_EQ(updown->Position(), 46);

  // Arrows point up and down in the middle of raised buttons.
  auto px = Pixels(updown);
  const TColor text = ColorToRGB(clBtnText), face = ColorToRGB(clBtnFace);
  EXPECT_EQ(px.At(0, 0), ColorToRGB(cl3DLight));
  EXPECT_EQ(px.At(7, 4), text);  // the up arrow's tip
  EXPECT_EQ(px.At(6, 4), face);
  EXPECT_EQ(px.At(5, 6), text);
  EXPECT_EQ(px.At(9, 6), text);
  EXPECT_EQ(px.At(7, 16), text);  // the down arrow's tip
  EXPECT_EQ(px.At(6, 16), face);
  EXPECT_EQ(px.At(5, 14), text);

  // Held down, the button sinks and repeats after a delay; the release stops it.
  Down(updown, 7, 3);
  EXPECT_EQ(Pixels(updown).At(0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(updown->Position(), 51);
  Wait(300);
  EXPECT_EQ(updown->Position(), 51);
  Wait(100);
  EXPECT_EQ(updown->Position(), 56);
  Wait(300);
  EXPECT_EQ(updown->Position(), 71);
  Up(updown, 7, 3);
  Wait(500);
  EXPECT_EQ(updown->Position(), 71);
}

TEST_F(ComCtrlsTest, UpDownRangeEndsClampOrWrap) {
  struct Case {
    const char* Name;
    int Min, Max, Start, Increment;
    bool Wrap;
    TUDBtnType Button;
    int Expected;
  } cases[] = {
      {"clamped at max", -1, 361, 359, 5, false, TUDBtnType::btNext, 361},
      {"clamped at min", -1, 361, 0, 5, false, TUDBtnType::btPrev, -1},
      {"wraps to min", -1, 361, 361, 1, true, TUDBtnType::btNext, -1},
      {"wraps to max", -1, 361, -1, 1, true, TUDBtnType::btPrev, 361},
      {"inverted range", 10, 0, 5, 20, false, TUDBtnType::btNext, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* updown = new TUpDown(nullptr);
    updown->SetMin(int16_t(c.Min));
    updown->SetMax(int16_t(c.Max));
    updown->SetPosition(int16_t(c.Start));
    updown->SetIncrement(c.Increment);
    updown->SetWrap(c.Wrap);
    updown->Step(c.Button);
    EXPECT_EQ(updown->Position(), c.Expected);
    updown->Free();
  }
  auto* updown = new TUpDown(nullptr);
  updown->SetPosition(500);
  EXPECT_EQ(updown->Position(), 100);  // kept within the range
  updown->SetMax(50);
  EXPECT_EQ(updown->Position(), 50);
  updown->Free();

  // A form file's position is kept within the range it gives after it.
  auto* form = ReadComponent(ParseFormText(R"(object F: TForm
  object U: TUpDown
    Position = 50
    Min = -5
    Max = 10
  end
end
)"));
  EXPECT_EQ(static_cast<TUpDown*>(form->FindComponent("U"))->Position(), 10);
  form->Free();
}

TEST_F(ComCtrlsTest, UpDownTextGroupsThousandsAndArrowKeysStep) {
  EXPECT_EQ(UpDownText(1234567, true), "1,234,567");
  EXPECT_EQ(UpDownText(-1000, true), "-1,000");
  EXPECT_EQ(UpDownText(999, true), "999");
  EXPECT_EQ(UpDownText(1234, false), "1234");

  auto* edit = Add<TEdit>(Form, Bounds(10, 10, 60, 21));
  auto* updown = Add<TUpDown>(Form, Bounds(0, 0, 15, 21));
  updown->SetMax(30000);
  updown->SetIncrement(1000);
  updown->SetAssociate(edit);
  updown->SetTabStop(true);
  updown->SetFocus();
  Press(VK_UP);
  Press(VK_UP);
  EXPECT_EQ(edit->Text(), "2,000");
  updown->SetThousands(false);
  EXPECT_EQ(edit->Text(), "2000");
  Press(VK_UP);
  EXPECT_EQ(edit->Text(), "3000");  // typed separators or not, steps read the text
  Press(VK_DOWN);
  EXPECT_EQ(updown->Position(), 2000);
  updown->SetOrientation(TUDOrientation::udHorizontal);
  Press(VK_RIGHT);
  EXPECT_EQ(updown->Position(), 3000);

  // A control is the associate of one up-down only; a freed associate is let go.
  auto* other = Add<TUpDown>(Form, Bounds(0, 0, 15, 21));
  EXPECT_THROW(other->SetAssociate(edit), EInvalidOperation);
  EXPECT_THROW(other->SetAssociate(other), EInvalidOperation);
  edit->Free();
  EXPECT_EQ(updown->Associate(), nullptr);
}

TEST_F(ComCtrlsTest, ArrowKeysInTheAssociateStepAsTheButtonsWould) {
  auto* edit = Add<TEdit>(Form, Bounds(10, 10, 60, 21));
  auto* updown = Add<TUpDown>(Form, Bounds(0, 0, 15, 21));
  updown->SetMax(3);
  updown->SetAssociate(edit);
  std::vector<std::string> log;
  updown->OnChanging = [&](TObject*, bool&) { log.push_back("changing"); };
  updown->OnClick = [&](TObject*, TUDBtnType b) { log.push_back(b == TUDBtnType::btNext ? "next" : "prev"); };
  edit->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { log.push_back("edit " + std::to_string(key)); };
  edit->SetFocus();
  for (int i = 0; i < 4; ++i) Press(VK_UP);
  EXPECT_EQ(edit->Text(), "3");  // clamped at Max
  Press(VK_DOWN);
  EXPECT_EQ(updown->Position(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"changing", "next", "changing", "next", "changing", "next", "changing",
                                           "next", "changing", "prev"}));
  EXPECT_TRUE(edit->Focused());

  updown->SetWrap(true);
  Press(VK_UP);
  Press(VK_UP);
  EXPECT_EQ(updown->Position(), 0);

  // A horizontal one takes Left and Right and leaves Up to the edit.
  log.clear();
  updown->SetOrientation(TUDOrientation::udHorizontal);
  Press(VK_LEFT);
  EXPECT_EQ(updown->Position(), 3);
  Press(VK_UP);
  EXPECT_EQ(updown->Position(), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"changing", "prev", "edit " + std::to_string(VK_UP)}));

  // Without ArrowKeys, or disabled, the arrows are the edit's own.
  for (bool arrowKeys : {false, true}) {
    SCOPED_TRACE(arrowKeys ? "disabled" : "ArrowKeys False");
    updown->SetArrowKeys(arrowKeys);
    updown->SetEnabled(!arrowKeys);
    log.clear();
    Press(VK_RIGHT);
    EXPECT_EQ(updown->Position(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"edit " + std::to_string(VK_RIGHT)}));
  }
  updown->SetEnabled(true);

  // An edit no longer associated keeps its arrows.
  auto* second = Add<TEdit>(Form, Bounds(10, 40, 60, 21));
  updown->SetAssociate(second);
  log.clear();
  Press(VK_RIGHT);
  EXPECT_EQ(log, (std::vector<std::string>{"edit " + std::to_string(VK_RIGHT)}));
  EXPECT_EQ(updown->Position(), 3);
}

TEST_F(ComCtrlsTest, AFreedUpDownNoLongerHearsItsAssociatesKeys) {
  // Owned with the edit by the form, or by no one: the two hear of each other differently.
  for (bool sameOwner : {true, false}) {
    SCOPED_TRACE(sameOwner ? "same owner" : "no owner");
    auto* edit = Add<TEdit>(Form, Bounds(10, 10, 60, 21));
    auto* updown = new TUpDown(sameOwner ? static_cast<TComponent*>(Form) : nullptr);
    updown->SetParent(Form);
    updown->SetAssociate(edit);
    edit->SetFocus();
    Press(VK_UP);
    ASSERT_EQ(edit->Text(), "1");
    updown->Free();
    Press(VK_UP);
    Press(VK_DOWN);
    EXPECT_EQ(edit->Text(), "1");
    edit->Free();
  }
}

// ---------------------------------------------------------------------------------------
// TTreeView

// The nodes as text: siblings by spaces, children in brackets, expanded ones with a '+'.
std::string Dump(const TTreeNode* first) {
  std::string text;
  for (const TTreeNode* n = first; n; n = n->GetNextSibling()) {
    if (!text.empty()) text += ' ';
    text += n->Text();
    if (n->HasChildren()) text += (n->Expanded() ? "+(" : "(") + Dump(n->GetFirstChild()) + ")";
  }
  return text;
}

class TreeViewTest : public ComCtrlsTest {
 protected:
  void SetUp() override {
    ComCtrlsTest::SetUp();
    Tree = Add<TTreeView>(Form, Bounds(10, 10, 150, 120));
    Nodes = Tree->Items();
    A = Nodes->Add(nullptr, "A");
    A1 = Nodes->AddChild(A, "A1");
    A2 = Nodes->AddChildObject(A, "A2", &Data);
    B = Nodes->Add(A, "B");
    B1 = Nodes->AddChild(B, "B1");
  }
  std::string Shape() const { return Dump(Nodes->GetFirstNode()); }
  TTreeView* Tree = nullptr;
  TTreeNodes* Nodes = nullptr;
  TTreeNode *A = nullptr, *A1 = nullptr, *A2 = nullptr, *B = nullptr, *B1 = nullptr;
  int Data = 7;
};

TEST_F(TreeViewTest, NodesTakeTheirPlacesRelativeToAnother) {
  EXPECT_EQ(Shape(), "A(A1 A2) B(B1)");
  EXPECT_EQ(A2->Level(), 1);
  EXPECT_EQ(A2->Parent(), A);
  EXPECT_EQ(A->Parent(), nullptr);
  EXPECT_EQ(A2->Data(), &Data);
  EXPECT_EQ(A2->Index(), 1);
  EXPECT_EQ(B1->AbsoluteIndex(), 4);
  EXPECT_EQ(Nodes->Count(), 5);
  EXPECT_EQ(Nodes->Item(3), B);
  EXPECT_THROW(Nodes->Item(5), EListError);
  EXPECT_THROW(A->Item(2), EListError);
  EXPECT_EQ(A2->GetNext(), B);
  EXPECT_EQ(B->GetPrev(), A2);

  Nodes->Insert(B, "before B");
  Nodes->AddFirst(B1, "first under B");
  Nodes->AddChildFirst(A, "first under A");
  Nodes->Insert(nullptr, "last");
  Nodes->AddChild(nullptr, "top");
  EXPECT_EQ(Shape(), "A(first under A A1 A2) before B B(first under B B1) last top");
}

TEST_F(TreeViewTest, MoveToPlacesTheNodeWithItsChildrenByEveryAttachMode) {
  struct Case {
    TNodeAttachMode Mode;
    const char* Destination;  // nullptr: the top level
    const char* Expected;
  } cases[] = {
      {TNodeAttachMode::naAdd, "B1", "B(B1 A(A1 A2))"},
      {TNodeAttachMode::naAddFirst, "B1", "B(A(A1 A2) B1)"},
      {TNodeAttachMode::naAddChild, "B1", "B(B1(A(A1 A2)))"},
      {TNodeAttachMode::naAddChildFirst, "B", "B(A(A1 A2) B1)"},
      {TNodeAttachMode::naInsert, "B1", "B(A(A1 A2) B1)"},
      {TNodeAttachMode::naAdd, nullptr, "B(B1) A(A1 A2)"},
      {TNodeAttachMode::naAddChildFirst, nullptr, "A(A1 A2) B(B1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Destination ? c.Destination : "top") + " " + std::to_string(int(c.Mode)));
    Nodes->Clear();
    A = Nodes->Add(nullptr, "A");
    Nodes->AddChild(A, "A1");
    Nodes->AddChild(A, "A2");
    B = Nodes->Add(nullptr, "B");
    B1 = Nodes->AddChild(B, "B1");
    TTreeNode* destination = !c.Destination ? nullptr : std::string(c.Destination) == "B" ? B : B1;
    A->MoveTo(destination, c.Mode);
    EXPECT_EQ(Shape(), c.Expected);
  }
  // Into its own subtree a node does not move.
  TTreeNode* a1 = A->GetFirstChild();
  A->MoveTo(a1, TNodeAttachMode::naAddChild);
  A->MoveTo(A, TNodeAttachMode::naAdd);
  EXPECT_EQ(a1->Parent(), A);
}

TEST_F(TreeViewTest, DeletingTheSelectionMovesItToANeighbourOrTheParent) {
  std::vector<std::string> log;
  Tree->OnChange = [&](TObject*, TTreeNode* n) { log.push_back("change " + (n ? n->Text() : std::string("nil"))); };
  Tree->OnDeletion = [&](TObject*, TTreeNode* n) { log.push_back("delete " + n->Text()); };
  A2->SetSelected(true);  // shows the node: its parent expands
  EXPECT_TRUE(A->Expanded());
  A2->Delete();
  EXPECT_EQ(Tree->Selected(), A1);
  A1->Delete();
  EXPECT_EQ(Tree->Selected(), A);
  B->SetSelected(true);
  A->Delete();
  EXPECT_EQ(Tree->Selected(), B);
  Nodes->Clear();
  EXPECT_EQ(Tree->Selected(), nullptr);
  auto* other = Add<TTreeView>(Form, Bounds(170, 10, 100, 100));
  EXPECT_THROW(Tree->SetSelected(other->Items()->Add(nullptr, "elsewhere")), EInvalidOperation);
  EXPECT_EQ(log, (std::vector<std::string>{"change A2", "delete A2", "change A1", "delete A1", "change A",
                                           "change B", "delete A", "delete B1", "delete B", "change nil"}));
}

TEST_F(TreeViewTest, ExpandingAndCollapsingAskFirstAndACollapseTakesTheSelectionUp) {
  std::vector<std::string> log;
  bool allow = true;
  Tree->OnExpanding = [&](TObject*, TTreeNode* n, bool& ok) {
    log.push_back("expanding " + n->Text());
    ok = allow;
  };
  Tree->OnCollapsed = [&](TObject*, TTreeNode* n) { log.push_back("collapsed " + n->Text()); };
  allow = false;
  A->Expand(false);
  EXPECT_FALSE(A->Expanded());
  allow = true;
  A->Expand(false);
  A1->Expand(false);  // a leaf has nothing to expand
  EXPECT_FALSE(A1->Expanded());
  EXPECT_EQ(log, (std::vector<std::string>{"expanding A", "expanding A"}));
  EXPECT_TRUE(A2->IsVisible());
  EXPECT_FALSE(B1->IsVisible());
  EXPECT_EQ(A2->GetNextVisible(), B);

  A2->SetSelected(true);
  A->Collapse(false);
  EXPECT_EQ(Tree->Selected(), A);
  Tree->FullExpand();
  EXPECT_EQ(Shape(), "A+(A1 A2) B+(B1)");
  Tree->FullCollapse();
  EXPECT_EQ(Shape(), "A(A1 A2) B(B1)");
}

TEST_F(TreeViewTest, TheKeyboardWalksTheVisibleNodes) {
  Tree->SetFocus();
  struct Step {
    uint32_t Key;
    const char* Selected;
    const char* Tree;
  } steps[] = {
      {VK_DOWN, "A", "A(A1 A2) B(B1)"},  {VK_RIGHT, "A", "A+(A1 A2) B(B1)"}, {VK_RIGHT, "A1", "A+(A1 A2) B(B1)"},
      {VK_DOWN, "A2", nullptr},          {VK_DOWN, "B", nullptr},            {VK_UP, "A2", nullptr},
      {VK_LEFT, "A", nullptr},           {VK_LEFT, "A", "A(A1 A2) B(B1)"},   {VK_END, "B", nullptr},
      {VK_HOME, "A", nullptr},           {0x6A, "A", "A+(A1 A2) B(B1)"},     {VK_NEXT, "B", nullptr},
  };
  for (const Step& s : steps) {
    Press(s.Key);
    ASSERT_NE(Tree->Selected(), nullptr) << s.Key;
    EXPECT_EQ(Tree->Selected()->Text(), s.Selected) << s.Key;
    if (s.Tree) {
      EXPECT_EQ(Shape(), s.Tree) << s.Key;
    }
  }
}

TEST_F(TreeViewTest, TypedLettersSelectTheNextNodeThatBeginsWithThem) {
  A->Expand(false);
  Nodes->Add(nullptr, "Beta");
  Tree->SetFocus();
  struct Step {
    char Letter;
    uint64_t Pause;
    const char* Selected;
  } steps[] = {
      {'a', 0, "A"},  {'a', 2000, "A1"}, {'2', 0, "A2"},  // "a2" within the second
      {'b', 2000, "B"}, {'e', 0, "Beta"}, {'b', 2000, "B"}, {'x', 2000, "B"},
  };
  for (const Step& s : steps) {
    Wait(s.Pause);
    Desktop->TypeChar(uint32_t(s.Letter));
    Application->ProcessMessages();
    ASSERT_NE(Tree->Selected(), nullptr);
    EXPECT_EQ(Tree->Selected()->Text(), s.Selected) << s.Letter;
  }
}

TEST_F(TreeViewTest, RowsShowLinesButtonsAndTheSelection) {
  const int h = Tree->ItemHeight();
  ASSERT_EQ(h, 16);
  Tree->SetHideSelection(false);
  A->Expand(false);
  A2->SetSelected(true);
  // Rows: A, A1, A2, B. The button of A is a box around its centre at x = 9.
  auto px = Pixels(Tree);
  const int border = 2;
  auto at = [&](int x, int y) { return px.At(border + x, border + y); };
  EXPECT_EQ(at(5, 8 - 4), ColorToRGB(clBtnShadow));   // the box's top-left corner
  EXPECT_EQ(at(7, 8), ColorToRGB(clWindowText));      // its minus
  EXPECT_EQ(at(9, 6), ColorToRGB(clWindow));          // no plus while expanded
  EXPECT_EQ(at(5, 3 * h + 4), ColorToRGB(clBtnShadow));  // B's box
  EXPECT_EQ(at(9, 3 * h + 6), ColorToRGB(clWindowText));  // with its plus
  // A dotted line joins A's children: at A1's level it runs down through x = 28.
  const int childX = 19 + 9;
  int dots = 0;
  for (int y = h; y < 2 * h; ++y) dots += at(childX, y) == ColorToRGB(clBtnShadow);
  EXPECT_EQ(dots, h / 2);
  // Unfocused, a selection that does not hide shows in the face colour, focused in the
  // highlight colour.
  const TRect text = A2->DisplayRect(true);
  EXPECT_EQ(text.Left, 2 * 19 + 2);
  EXPECT_EQ(at(text.Left + 1, text.Top + 1), ColorToRGB(clBtnFace));
  Tree->SetFocus();
  EXPECT_EQ(Pixels(Tree).At(border + text.Left + 1, border + text.Top + 2), ColorToRGB(clHighlight));
  // Hidden without the focus.
  auto* other = Add<TButton>(Form, Bounds(200, 10, 60, 25));
  other->SetFocus();
  Tree->SetHideSelection(true);
  EXPECT_EQ(Pixels(Tree).At(border + text.Left + 1, border + text.Top + 1), ColorToRGB(clWindow));
  // Each level stands Indent further right.
  Tree->SetIndent(30);
  EXPECT_EQ(A2->DisplayRect(true).Left, 2 * 30 + 2);
  EXPECT_EQ(A->DisplayRect(true).Left, 30 + 2);
  Tree->SetShowRoot(false);
  EXPECT_EQ(A->DisplayRect(true).Left, 2);
}

TEST_F(TreeViewTest, NodesShowTheirPictureBeforeTheTextAndTheSelectedOneWhileSelected) {
  auto* images = MakeImages();
  Tree->SetImages(images);
  A->SetImageIndex(0);
  A->SetSelectedIndex(1);
  const int border = 2, h = Tree->ItemHeight();
  EXPECT_EQ(A->DisplayRect(true).Left, 19 + 16 + 3 + 2);
  EXPECT_EQ(Pixels(Tree).At(border + 19 + 4, border + 4), ColorToRGB(clBlack));  // image 0's square
  EXPECT_EQ(Pixels(Tree).At(border + 19 + 1, border + 1), ColorToRGB(clWindow));  // transparent
  A->SetSelected(true);
  EXPECT_EQ(Pixels(Tree).At(border + 19 + 1, border + 1), ColorToRGB(clRed));  // image 1
  EXPECT_EQ(h, 16);
  images->Free();
  EXPECT_EQ(Tree->Images(), nullptr);
  EXPECT_EQ(A->DisplayRect(true).Left, 19 + 2);
}

TEST_F(TreeViewTest, ClicksSelectLabelsAndToggleButtons) {
  int changes = 0;
  Tree->OnChange = [&](TObject*, TTreeNode*) { ++changes; };
  const int h = Tree->ItemHeight();
  Click(Tree, 9, h / 2);  // A's button
  EXPECT_TRUE(A->Expanded());
  EXPECT_EQ(changes, 0);
  Click(Tree, 2 * 19 + 6, h + h / 2);  // A1's label
  EXPECT_EQ(Tree->Selected(), A1);
  EXPECT_TRUE(Tree->Focused());
  Click(Tree, 130, 2 * h + h / 2);  // right of A2's label
  EXPECT_EQ(Tree->Selected(), A1);
  Tree->SetRowSelect(true);
  Click(Tree, 130, 2 * h + h / 2);
  EXPECT_EQ(Tree->Selected(), A2);
  EXPECT_EQ(changes, 2);
  // A refused change keeps the selection.
  Tree->OnChanging = [](TObject*, TTreeNode*, bool& allow) { allow = false; };
  Click(Tree, 30, 3 * h + h / 2);
  EXPECT_EQ(Tree->Selected(), A2);
}

TEST_F(TreeViewTest, ManyRowsScrollAndMakeVisibleBringsANodeIntoView) {
  Nodes->BeginUpdate();
  TTreeNode* last = nullptr;
  for (int i = 0; i < 30; ++i) last = Nodes->AddChild(B, "Item " + std::to_string(i));
  Nodes->EndUpdate();
  EXPECT_FALSE(Tree->VertScrollBar()->IsScrollBarVisible());
  last->MakeVisible();
  EXPECT_TRUE(B->Expanded());
  EXPECT_TRUE(Tree->VertScrollBar()->IsScrollBarVisible());
  const int h = Tree->ItemHeight();
  const TRect row = last->DisplayRect(false);
  const int wholeRowsBottom = Tree->ClientHeight() / h * h;  // the top row shows whole as well
  EXPECT_EQ(row.Bottom, wholeRowsBottom);
  EXPECT_EQ(Tree->GetNodeAt(5, row.Top + 1), last);
  EXPECT_EQ(Tree->TopItem(), Tree->GetNodeAt(5, 0));
  Tree->SetTopItem(A);
  EXPECT_EQ(Tree->VertScrollBar()->Position(), 0);
  EXPECT_TRUE(last->DisplayRect(false).Top >= Tree->ClientHeight());
  Tree->SetFocus();
  Press(VK_END);
  EXPECT_EQ(Tree->Selected(), last);
  EXPECT_EQ(last->DisplayRect(false).Bottom, wholeRowsBottom);
  Press(VK_HOME);
  EXPECT_EQ(Tree->VertScrollBar()->Position(), 0);
  B->Collapse(false);
  EXPECT_EQ(Tree->VertScrollBar()->Range(), 2 * h);
}

// With room for some rows and a half, the tree scrolls by whole rows: every way to the end
// or to a node leaves the top row whole and shows the last row whole above the spare half.
TEST_F(TreeViewTest, ScrollingKeepsTheTopRowWhole) {
  for (int i = 0; i < 30; ++i) Nodes->Add(nullptr, "Item " + std::to_string(i));
  const int h = Tree->ItemHeight();
  Tree->SetHeight(Tree->Height() - Tree->ClientHeight() % h + h / 2);
  const int whole = Tree->ClientHeight() / h;
  TTreeNode* last = Nodes->GetFirstNode();
  while (last->GetNextVisible()) last = last->GetNextVisible();
  struct Case {
    const char* Way;
    std::function<void()> Scroll;
    int TopRow;
  } cases[] = {
      {"make the last visible", [&] { last->MakeVisible(); }, 32 - whole},
      {"End", [&] {
         Tree->SetFocus();
         Press(VK_END);
       }, 32 - whole},
      {"the wheel past the end", [&] { Wheel(Tree, 20, 20, -20); }, 32 - whole},
      {"the bar's bottom", [&] { Tree->Perform(WM_VSCROLL, SB_BOTTOM); }, 32 - whole},
      {"the thumb dragged to a half row", [&] { Tree->Perform(WM_VSCROLL, SB_THUMBTRACK | (5 * h + h / 3) << 16); }, 5},
      {"a line down", [&] { Tree->Perform(WM_VSCROLL, SB_LINEDOWN); }, 1},
      {"a page down", [&] { Tree->Perform(WM_VSCROLL, SB_PAGEDOWN); }, whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Way);
    Tree->SetTopItem(Nodes->GetFirstNode());
    c.Scroll();
    EXPECT_EQ(Tree->VertScrollBar()->Position(), c.TopRow * h);
    EXPECT_EQ(Tree->TopItem()->DisplayRect(false).Top, 0);
    if (c.TopRow == 32 - whole) {
      EXPECT_EQ(last->DisplayRect(false).Bottom, whole * h);
    }
  }
}

// The state picture stands left of the picture, in a column every node keeps; index 0 shows
// none.
TEST_F(TreeViewTest, StateImagesStandLeftOfTheImages) {
  Tree->SetImages(MakeImages());
  auto* states = MakeImages();
  Tree->SetStateImages(states);
  A->SetImageIndex(0);
  A->SetStateIndex(1);
  B->SetImageIndex(0);
  B->SetStateIndex(0);
  const int border = 2, h = Tree->ItemHeight();
  EXPECT_EQ(A->DisplayRect(true).Left, 19 + 16 + 16 + 3 + 2);
  EXPECT_EQ(B->DisplayRect(true).Left, A->DisplayRect(true).Left);
  auto px = Pixels(Tree);
  EXPECT_EQ(px.At(border + 19 + 1, border + 1), ColorToRGB(clRed));       // state image 1
  EXPECT_EQ(px.At(border + 19 + 16 + 4, border + 4), ColorToRGB(clBlack));  // then image 0
  EXPECT_EQ(px.At(border + 19 + 1, border + h + 1), ColorToRGB(clWindow));  // B: no state picture
  EXPECT_EQ(px.At(border + 19 + 16 + 4, border + h + 4), ColorToRGB(clBlack));
  states->Free();
  EXPECT_EQ(Tree->StateImages(), nullptr);
  EXPECT_EQ(A->DisplayRect(true).Left, 19 + 16 + 3 + 2);
}

// Ctrl+click adds and takes out, Shift+click takes the run from the last click, a plain click
// leaves one; Selected is the node clicked last, and every selected row is highlighted.
TEST_F(TreeViewTest, MultiSelectTakesNodesWithCtrlAndRunsWithShift) {
  Tree->FullExpand();  // A A1 A2 B B1
  Tree->SetMultiSelect(true);
  Tree->SetMultiSelectStyle({TMultiSelectStyle::msControlSelect, TMultiSelectStyle::msShiftSelect});
  int changes = 0;
  Tree->OnChange = [&](TObject*, TTreeNode*) { ++changes; };
  const int h = Tree->ItemHeight();
  auto click = [&](int row, uint32_t mods) {
    const TRect label = Tree->GetNodeAt(0, row * h)->DisplayRect(true);
    const backend::Point at = At(Tree, label.Left + 4, row * h + h / 2);
    Desktop->MouseDown(at, backend::MouseButton::Left, mods);
    Desktop->MouseUp(at, backend::MouseButton::Left, mods);
    Application->ProcessMessages();
  };
  auto selection = [&] {
    std::string names;
    for (int i = 0; i < Tree->SelectionCount(); ++i) names += Tree->Selections(i)->Text() + " ";
    return names;
  };
  click(1, 0);
  click(4, ModCtrl);
  EXPECT_EQ(selection(), "A1 B1 ");
  EXPECT_EQ(Tree->Selected(), B1);
  EXPECT_TRUE(A1->Selected());
  EXPECT_FALSE(A2->Selected());
  auto px = Pixels(Tree);
  EXPECT_EQ(px.At(2 + 2 * 19 + 4, 2 + h + 2), ColorToRGB(clHighlight));      // A1
  EXPECT_EQ(px.At(2 + 2 * 19 + 4, 2 + 2 * h + 2), ColorToRGB(clWindow));     // A2
  click(1, ModCtrl);
  EXPECT_EQ(selection(), "B1 ");
  click(2, ModShift);  // from A1, the last clicked, to A2
  EXPECT_EQ(selection(), "A1 A2 ");
  click(4, ModShift);
  EXPECT_EQ(selection(), "A1 A2 B B1 ");
  Press(VK_UP, ModShift);  // the run from A1 to B now
  EXPECT_EQ(selection(), "A1 A2 B ");
  EXPECT_EQ(Tree->Selected(), B);
  click(0, 0);
  EXPECT_EQ(selection(), "A ");
  EXPECT_EQ(changes, 7);

  Tree->Select(A2, {TShiftStateItem::ssCtrl});
  EXPECT_EQ(selection(), "A A2 ");
  A2->Delete();  // the focus goes to a neighbour, the selection keeps the others
  EXPECT_EQ(selection(), "A ");
  EXPECT_EQ(Tree->Selected(), A1);
  Tree->ClearSelection(true);
  EXPECT_EQ(selection(), "A1 ");
  Tree->ClearSelection();
  EXPECT_EQ(Tree->SelectionCount(), 0);
  EXPECT_EQ(Tree->Selected(), nullptr);
  // Without the style's keys, or without MultiSelect, a click with them selects one node.
  Tree->SetMultiSelectStyle({TMultiSelectStyle::msControlSelect});
  Wait(GetDoubleClickTime() + 1);  // the next click on A is no double click
  click(0, 0);
  click(2, ModShift);
  EXPECT_EQ(selection(), "B ");
  Tree->SetMultiSelect(false);
  click(0, ModCtrl);
  EXPECT_EQ(selection(), "A ");
}

// A handler's font colour and brush reach the node's label, DefaultDraw false leaves the row
// or the whole tree to the handler.
TEST_F(TreeViewTest, CustomDrawColoursLabelsOrLeavesThemToTheHandler) {
  std::string states;
  Tree->OnCustomDrawItem = [&](TTreeView* sender, TTreeNode* node, TCustomDrawState state, bool& defaultDraw) {
    if (state.Contains(TCustomDrawStateItem::cdsSelected)) states += node->Text() + " ";
    if (node == B) sender->Canvas()->Font()->SetColor(clRed);
    if (node == B) sender->Canvas()->Brush()->SetColor(clYellow);
    defaultDraw = node != A;
  };
  B->SetSelected(true);
  Tree->SetHideSelection(false);
  const int border = 2, h = Tree->ItemHeight();
  auto px = Pixels(Tree);
  EXPECT_EQ(states, "B ");
  const TRect label = B->DisplayRect(true);
  EXPECT_EQ(px.At(border + label.Left + 1, border + label.Top + 1), ColorToRGB(clYellow));
  // The text's pixels, smoothed into the yellow, keep all the red and none of the blue.
  int ink = 0;
  for (int x = label.Left; x < label.Right; ++x)
    for (int y = label.Top; y < label.Bottom; ++y)
      if (const TColor c = px.At(border + x, border + y); c != ColorToRGB(clYellow)) {
        ++ink;
        EXPECT_EQ(c & 0xFF00FF, 0x0000FF) << x << "," << y;
      }
  EXPECT_GT(ink, 0);
  EXPECT_TRUE(px.InkBounds(Rect(border, border, border + 100, border + h), clWindow).IsEmpty());  // A: the handler's
  EXPECT_EQ(Tree->Canvas(), nullptr);
  Tree->OnCustomDraw = [](TTreeView*, const TRect&, bool& defaultDraw) { defaultDraw = false; };
  Tree->Invalidate();
  EXPECT_TRUE(Pixels(Tree).InkBounds(Rect(border, border, border + 100, border + 2 * h), clWindow).IsEmpty());
}

TEST_F(TreeViewTest, TheWheelScrollsThreeRowsANotch) {
  for (int i = 0; i < 30; ++i) Nodes->Add(nullptr, "Item " + std::to_string(i));
  Tree->SetFocus();
  Wheel(Tree, 20, 20, -2);
  EXPECT_EQ(Tree->VertScrollBar()->Position(), 6 * Tree->ItemHeight());
  EXPECT_EQ(Tree->TopItem()->Text(), "Item 4");
  Wheel(Tree, 20, 20, 1);
  EXPECT_EQ(Tree->VertScrollBar()->Position(), 3 * Tree->ItemHeight());
}

TEST_F(TreeViewTest, TextSortingKeepsSiblingsInOrder) {
  Nodes->AddChild(B, "a0");
  Nodes->Add(nullptr, "Alpha");
  Tree->SetSortType(TSortType::stText);
  EXPECT_EQ(Shape(), "A(A1 A2) Alpha B(a0 B1)");
  Nodes->AddChildFirst(A, "Z");
  A1->SetText("Zz");
  EXPECT_EQ(Shape(), "A(A2 Z Zz) Alpha B(a0 B1)");
}

// Label editing: the edit over the label, the events around it, and the keys that end it.
class TreeEditTest : public TreeViewTest {
 protected:
  void SetUp() override {
    TreeViewTest::SetUp();
    OK = Add<TButton>(Form, Bounds(200, 10, 75, 25));
    OK->SetDefault(true);
    CancelButton = Add<TButton>(Form, Bounds(200, 40, 75, 25));
    CancelButton->SetCancel(true);
    OK->OnClick = [this](TObject*) { Log.push_back("default button"); };
    CancelButton->OnClick = [this](TObject*) { Log.push_back("cancel button"); };
    Tree->OnEditing = [this](TObject*, TTreeNode* n, bool& allow) {
      Log.push_back("editing " + n->Text());
      allow = Allow;
    };
    Tree->OnEdited = [this](TObject*, TTreeNode* n, std::string& s) {
      Log.push_back("edited " + n->Text() + " -> " + s);
      s += Suffix;
    };
    Tree->SetSelected(A);
    Tree->SetFocus();
  }
  TCustomEdit* Editor() const { return dynamic_cast<TCustomEdit*>(Form->ActiveControl()); }
  void ClickLabel(const TTreeNode* node) {
    const TRect r = node->DisplayRect(true);
    Click(Tree, r.Left + 3, (r.Top + r.Bottom) / 2);
  }
  TButton *OK = nullptr, *CancelButton = nullptr;
  std::vector<std::string> Log;
  bool Allow = true;
  std::string Suffix;
};

TEST_F(TreeEditTest, F2EditsTheLabelInPlaceAndEnterCommitsWithoutTheDefaultButton) {
  Press(VK_F2);
  ASSERT_TRUE(Tree->IsEditing());
  TCustomEdit* edit = Editor();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Parent(), Tree);
  EXPECT_EQ(edit->Text(), "A");
  EXPECT_EQ(edit->SelLength(), 1);
  const TRect label = A->DisplayRect(true);
  EXPECT_EQ(edit->Left(), label.Left);
  EXPECT_EQ(edit->Top(), label.Top);
  Type("Renamed");
  vcl::test::SaveTestPicture(Snapshot(Form));
  // The edit's one-pixel frame is dark, its inside the window colour.
  EXPECT_EQ(ColorAt(Tree, edit->Left() + 2, edit->Top()), ColorToRGB(clWindowFrame));
  Press(VK_RETURN);
  EXPECT_FALSE(Tree->IsEditing());
  EXPECT_EQ(A->Text(), "Renamed");
  EXPECT_TRUE(Tree->Focused());
  EXPECT_FALSE(edit->Visible());
  EXPECT_EQ(Log, (std::vector<std::string>{"editing A", "edited A -> Renamed"}));
  // OnEdited may change the text the node gets.
  Suffix = "!";
  ASSERT_TRUE(A->EditText());
  Type("B");
  Press(VK_RETURN);
  EXPECT_EQ(A->Text(), "B!");
}

TEST_F(TreeEditTest, RefusedReadOnlyAndCancelledEditsKeepTheText) {
  struct Case {
    const char* Name;
    bool ReadOnly, Allow;
    uint32_t EndKey;
    bool Edits;
    std::vector<std::string> Log;
  } cases[] = {
      {"refused by OnEditing", false, false, VK_RETURN, false, {"editing A"}},
      {"read-only", true, true, VK_RETURN, false, {}},
      {"cancelled by Esc", false, true, VK_ESCAPE, true, {"editing A"}},
  };
  for (const Case& c : cases) {
    Log.clear();
    Tree->SetReadOnly(c.ReadOnly);
    Allow = c.Allow;
    Tree->SetFocus();
    Press(VK_F2);
    EXPECT_EQ(Tree->IsEditing(), c.Edits) << c.Name;
    Type("Other");
    Press(c.EndKey);
    EXPECT_FALSE(Tree->IsEditing()) << c.Name;
    EXPECT_EQ(A->Text(), "A") << c.Name;
    // Neither key reached the form's buttons while the edit had it; without an edit they do.
    if (c.Edits) EXPECT_EQ(Log, c.Log) << c.Name;
    else EXPECT_EQ(Log.size(), c.Log.size() + 1) << c.Name;
  }
}

TEST_F(TreeEditTest, ASlowSecondClickEditsButADoubleClickDoesNot) {
  Wait(1000);
  ClickLabel(A);
  EXPECT_FALSE(Tree->IsEditing());  // not before the double-click time has passed
  Wait(GetDoubleClickTime() + 10);
  ASSERT_TRUE(Tree->IsEditing());
  Press(VK_ESCAPE);
  EXPECT_TRUE(Tree->Focused());
  // A click on another node selects it and edits nothing.
  ClickLabel(B);
  Wait(1000);
  EXPECT_EQ(Tree->Selected(), B);
  EXPECT_FALSE(Tree->IsEditing());
  // A double click on the selected label toggles it.
  ClickLabel(B);
  ClickLabel(B);
  Wait(1000);
  EXPECT_FALSE(Tree->IsEditing());
  EXPECT_TRUE(B->Expanded());
}

TEST_F(TreeEditTest, LosingTheFocusCommitsAndDeletingTheNodeEndsTheEdit) {
  auto* other = Add<TEdit>(Form, Bounds(200, 100, 75, 21));
  ASSERT_TRUE(A->EditText());
  Type("Kept");
  other->SetFocus();
  EXPECT_FALSE(Tree->IsEditing());
  EXPECT_EQ(A->Text(), "Kept");
  EXPECT_TRUE(other->Focused());
  Log.clear();
  ASSERT_TRUE(B1->EditText());  // made visible for the edit
  EXPECT_TRUE(B->Expanded());
  B->Delete();
  EXPECT_FALSE(Tree->IsEditing());
  EXPECT_EQ(Log, (std::vector<std::string>{"editing B1"}));
  // OnEdited may delete the node it is told of.
  Tree->OnEdited = [](TObject*, TTreeNode* n, std::string&) { n->Delete(); };
  ASSERT_TRUE(A2->EditText());
  Press(VK_RETURN);
  EXPECT_EQ(Shape(), "Kept+(A1)");
}

// Nodes made in the development environment: "Button Box" with "Open" and "Café" (which
// holds "Recent"), then "Second", with image indexes of their own.
const char* const kTreeForm = R"(object F: TForm
  Left = 0
  Top = 0
  Width = 200
  Height = 150
  object tv: TTreeView
    Left = 0
    Top = 0
    Width = 121
    Height = 97
    Indent = 19
    TabOrder = 0
    Items.Data = {
      02000000230000000000000000000000FFFFFFFFFFFFFFFF0000000002000000
      0A427574746F6E20426F781D0000000100000002000000FFFFFFFFFFFFFFFF00
      00000000000000044F70656E1D0000000000000000000000FFFFFFFFFFFFFFFF
      000000000100000004436166E91F000000030000000300000001000000FFFFFF
      FF000000000000000006526563656E741F0000000000000000000000FFFFFFFF
      FFFFFFFF0000000000000000065365636F6E64}
  end
end
)";

TEST_F(ComCtrlsTest, TreeNodesReadFromAFormFileWriteBackUnchanged) {
  TComponent* form = ReadComponent(ParseFormText(kTreeForm));
  auto* tree = static_cast<TTreeView*>(form->FindComponent("tv"));
  EXPECT_EQ(Dump(tree->Items()->GetFirstNode()), "Button Box(Open Caf\u00e9(Recent)) Second");
  TTreeNode* open = tree->Items()->Item(1);
  EXPECT_EQ(open->ImageIndex(), 1);
  EXPECT_EQ(open->SelectedIndex(), 2);
  TTreeNode* recent = tree->Items()->Item(3);
  EXPECT_EQ(recent->StateIndex(), 1);
  EXPECT_EQ(recent->OverlayIndex(), -1);
  EXPECT_EQ(ChildObjects(ComponentToText(form)), ChildObjects(kTreeForm));
  // A tree without nodes writes no data.
  tree->Items()->Clear();
  EXPECT_EQ(ComponentToText(form).find("Items.Data"), std::string::npos);
  form->Free();

  // Damaged data names what is wrong instead of building part of a tree.
  const std::string text = kTreeForm;
  const size_t data = text.find("02000000");
  struct Case {
    const char* Name;
    std::string Text;
  } cases[] = {
      {"truncated", text.substr(0, text.find("}", data) - 8) + "}\n  end\nend\n"},
      {"a huge count", std::string(text).replace(data, 8, "FFFFFF7F")},
      {"a negative size", std::string(text).replace(data + 8, 8, "F0FFFFFF")},
      {"bytes after the last node", std::string(text).replace(text.find("}", data), 1, "00}")},
  };
  // Nodes nested far deeper than any tree holds, each with one child: size 1A000000, six numbers
  // with a child count of 1, and a one-letter text.
  std::string deep = "01000000";
  for (int level = 0; level < 5000; ++level)
    deep += "1A0000000000000000000000FFFFFFFFFFFFFFFF00000000" + std::string(level + 1 < 5000 ? "01" : "00") +
            "0000000158";
  std::string nested = text.substr(0, data) + deep + text.substr(text.find("}", data));
  for (const Case& c : {cases[0], cases[1], cases[2], cases[3], Case{"nested too deep", nested}}) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW(ReadComponent(ParseFormText(c.Text)), EReadError);
  }
}

// ---------------------------------------------------------------------------------------
// Form files

class TEditorForm : public TForm {
  VCL_CLASS(TEditorForm, TForm)
 public:
  using TForm::TForm;
  void NewClick(TObject*) { ++NewClicks; }
  void DegreesClick(TObject*, TUDBtnType) {}
  void TreeChange(TObject*, TTreeNode* node) { Changed.push_back(node); }
  void TreeEditing(TObject*, TTreeNode*, bool&) {}
  void TreeEdited(TObject*, TTreeNode*, std::string&) {}
  int NewClicks = 0;
  std::vector<TTreeNode*> Changed;
};
VCL_CLASS_INFO(TEditorForm) {
  b.Method("NewClick", &TEditorForm::NewClick);
  b.Method("DegreesClick", &TEditorForm::DegreesClick);
  b.Method("TreeChange", &TEditorForm::TreeChange);
  b.Method("TreeEditing", &TEditorForm::TreeEditing);
  b.Method("TreeEdited", &TEditorForm::TreeEdited);
}

const char* const kEditorForm = R"(object EditorForm: TEditorForm
  Left = 220
  Top = 103
  Width = 260
  Height = 195
  Caption = 'Editing...'
  Color = clBtnFace
  ShowHint = True
  object tbMain: TToolBar
    Left = 0
    Top = 0
    Width = 252
    Height = 30
    AutoSize = True
    ButtonWidth = 25
    Caption = 'tbMain'
    EdgeBorders = [ebTop, ebBottom]
    Flat = True
    Images = imgMain
    TabOrder = 0
    object btnNew: TToolButton
      Left = 0
      Top = 2
      Hint = 'New Button'
      Caption = 'btnNew'
      ImageIndex = 0
      OnClick = NewClick
    end
    object btnDelete: TToolButton
      Left = 25
      Top = 2
      Hint = 'Delete Button'
      Caption = 'btnDelete'
      Enabled = False
      ImageIndex = 1
    end
    object ToolButton1: TToolButton
      Left = 50
      Top = 2
      Width = 8
      Caption = 'ToolButton1'
      ImageIndex = 2
      Style = tbsSeparator
    end
    object btnMoveUp: TToolButton
      Left = 58
      Top = 2
      Hint = 'Move Up'
      Caption = 'btnMoveUp'
      Down = True
      ImageIndex = 1
      Style = tbsCheck
    end
  end
  object Panel5: TPanel
    Left = 0
    Top = 30
    Width = 252
    Height = 60
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 1
    object edtDegreesStart: TEdit
      Left = 78
      Top = 4
      Width = 35
      Height = 21
      ReadOnly = True
      TabOrder = 0
      Text = '45'
    end
    object udDegreesStart: TUpDown
      Left = 113
      Top = 4
      Width = 15
      Height = 21
      Associate = edtDegreesStart
      Min = -1
      Max = 361
      Increment = 5
      Position = 45
      TabOrder = 1
      Thousands = False
      Wrap = True
      OnClick = DegreesClick
    end
  end
  object tvButtons: TTreeView
    Left = 0
    Top = 90
    Width = 252
    Height = 60
    Align = alClient
    HideSelection = False
    Indent = 19
    TabOrder = 2
    ToolTips = False
    OnChange = TreeChange
    OnEdited = TreeEdited
    OnEditing = TreeEditing
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 150
    Width = 252
    Height = 19
    Panels = <
      item
        Text = 'Ready'
        Width = 80
      end
      item
        Alignment = taCenter
        Bevel = pbRaised
        Width = 50
      end>
    SimpleText = 'Loading'
    SizeGrip = False
  end
  object imgMain: TImageList
    Left = 8
    Top = 120
  end
end
)";

TEST_F(ComCtrlsTest, AFormFileWithTheCommonControlsReadsAndWritesBackUnchanged) {
  RegisterClass(TEditorForm::StaticClass());
  auto* form = static_cast<TEditorForm*>(ReadComponent(ParseFormText(kEditorForm)));
  EXPECT_EQ(ChildObjects(ComponentToText(form)), ChildObjects(kEditorForm));

  auto* bar = static_cast<TToolBar*>(form->FindComponent("tbMain"));
  EXPECT_EQ(bar->ButtonCount(), 4);
  EXPECT_EQ(bar->Images(), form->FindComponent("imgMain"));
  // A button moved in code is written where it stands, so the file keeps the order.
  bar->Buttons(3)->SetIndex(0);
  const std::string moved = ComponentToText(form);
  EXPECT_LT(moved.find("btnMoveUp"), moved.find("btnNew"));
  bar->Buttons(0)->SetIndex(3);
  auto* updown = static_cast<TUpDown*>(form->FindComponent("udDegreesStart"));
  EXPECT_EQ(updown->Position(), 45);
  EXPECT_EQ(static_cast<TControl*>(form->FindComponent("edtDegreesStart"))->Text(), "45");
  auto* status = static_cast<TStatusBar*>(form->FindComponent("StatusBar1"));
  ASSERT_EQ(status->Panels()->Count(), 2);
  EXPECT_EQ(status->Panels()->Items(1)->Bevel(), TStatusPanelBevel::pbRaised);

  auto* tree = static_cast<TTreeView*>(form->FindComponent("tvButtons"));
  TTreeNode* root = tree->Items()->Add(nullptr, "Button Box");
  tree->Items()->AddChild(tree->Items()->AddChild(root, "Open"), "Recent");
  tree->Items()->AddChild(root, "Save");
  tree->FullExpand();
  root->GetFirstChild()->SetSelected(true);
  EXPECT_EQ(form->Changed, std::vector<TTreeNode*>{root->GetFirstChild()});
  AddImages(bar->Images());
  form->Show();
  vcl::test::SaveTestPicture(Snapshot(form));
  Click(bar->Buttons(0), 5, 5);
  EXPECT_EQ(form->NewClicks, 1);
  form->Free();
  UnRegisterClass(TEditorForm::StaticClass());
}


// A drop-down button with its menu, a button for a menu item, a list bar that is not
// transparent and a tree that selects many nodes with state images.
TEST_F(ComCtrlsTest, MenusOfToolButtonsAndATreesSelectionStyleReadAndWriteBack) {
  const char* const text = R"(object EditorForm: TEditorForm
  Left = 0
  Top = 0
  Width = 260
  Height = 195
  Caption = 'Tools'
  object tbTools: TToolBar
    Left = 0
    Top = 0
    Width = 252
    Height = 29
    Caption = 'tbTools'
    Images = imgMain
    List = True
    TabOrder = 0
    Transparent = False
    object btnOpen: TToolButton
      Left = 0
      Top = 2
      Caption = 'btnOpen'
      DropdownMenu = pmRecent
      ImageIndex = 0
      Style = tbsDropDown
    end
    object btnFile: TToolButton
      Left = 34
      Top = 2
      Caption = '&File'
      MenuItem = miFile
    end
  end
  object tvNodes: TTreeView
    Left = 0
    Top = 29
    Width = 252
    Height = 100
    Indent = 19
    MultiSelect = True
    MultiSelectStyle = [msControlSelect, msShiftSelect]
    StateImages = imgMain
    TabOrder = 1
  end
  object pmRecent: TPopupMenu
    Left = 8
    Top = 120
    object miFile: TMenuItem
      Caption = '&File'
    end
  end
  object imgMain: TImageList
    Left = 40
    Top = 120
  end
end
)";
  RegisterClass(TEditorForm::StaticClass());
  auto* form = static_cast<TEditorForm*>(ReadComponent(ParseFormText(text)));
  EXPECT_EQ(ChildObjects(ComponentToText(form)), ChildObjects(text));
  auto* open = static_cast<TToolButton*>(form->FindComponent("btnOpen"));
  auto* file = static_cast<TToolButton*>(form->FindComponent("btnFile"));
  EXPECT_EQ(open->DropdownMenu(), form->FindComponent("pmRecent"));
  EXPECT_EQ(file->MenuItem(), form->FindComponent("miFile"));
  EXPECT_EQ(open->Width(), 23 + kDropDownArrowWidth);
  auto* tree = static_cast<TTreeView*>(form->FindComponent("tvNodes"));
  EXPECT_TRUE(tree->MultiSelect());
  EXPECT_EQ(tree->StateImages(), form->FindComponent("imgMain"));
  form->Free();
  UnRegisterClass(TEditorForm::StaticClass());
}

}  // namespace

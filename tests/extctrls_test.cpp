// Panels, bevels, images, paint boxes and timers on the headless desktop, and a form file
// with the standard controls that reads and writes back unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/FormFixture.h"
#include "forms/WindowManager.h"
#include "vcl/ExtCtrls.h"

using namespace vcl;

namespace {

struct ExpectedPixel {
  int X, Y;
  TColor Color;
};

void ExpectPixels(const vcl::test::ControlPixels& px, const std::vector<ExpectedPixel>& expected) {
  for (const ExpectedPixel& e : expected)
    EXPECT_EQ(px.At(e.X, e.Y), ColorToRGB(e.Color)) << "at " << e.X << "," << e.Y;
}

std::unique_ptr<TBitmap> SolidBitmap(int width, int height, TColor color) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(width, height);
  bitmap->Canvas()->Brush()->SetColor(color);
  bitmap->Canvas()->FillRect(Rect(0, 0, width, height));
  return bitmap;
}

using ExtCtrlsTest = vcl::test::FormTest;

TEST_F(ExtCtrlsTest, PanelBevelsAndBorderAreRingsInsideTheEdge) {
  const TColor H = clBtnHighlight, S = clBtnShadow, F = clYellow;
  struct Case {
    const char* Name;
    TPanelBevel Outer, Inner;
    int BevelWidth, BorderWidth;
    std::vector<TColor> FromTopLeft, FromBottomRight;  // along the diagonals, inwards
  } cases[] = {
      {"raised outer", TPanelBevel::bvRaised, TPanelBevel::bvNone, 1, 0, {H, F}, {S, F}},
      {"lowered twice", TPanelBevel::bvLowered, TPanelBevel::bvLowered, 1, 0, {S, S, F}, {H, H, F}},
      {"border between", TPanelBevel::bvRaised, TPanelBevel::bvLowered, 1, 2, {H, F, F, S, F}, {S, F, F, H, F}},
      {"wide bevel", TPanelBevel::bvRaised, TPanelBevel::bvNone, 2, 0, {H, H, F}, {S, S, F}},
      {"space looks raised", TPanelBevel::bvSpace, TPanelBevel::bvNone, 1, 0, {H, F}, {S, F}},
      {"no bevel", TPanelBevel::bvNone, TPanelBevel::bvNone, 1, 0, {F}, {F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* panel = Add<TPanel>(Form, Bounds(10, 10, 60, 40));
    panel->SetCaption("");
    panel->SetColor(clYellow);
    panel->SetBevelOuter(c.Outer);
    panel->SetBevelInner(c.Inner);
    panel->SetBevelWidth(c.BevelWidth);
    panel->SetBorderWidth(c.BorderWidth);
    auto px = Pixels(panel);
    for (int i = 0; i < int(c.FromTopLeft.size()); ++i) EXPECT_EQ(px.At(i, i), ColorToRGB(c.FromTopLeft[i])) << i;
    for (int i = 0; i < int(c.FromBottomRight.size()); ++i)
      EXPECT_EQ(px.At(59 - i, 39 - i), ColorToRGB(c.FromBottomRight[i])) << i;
    if (c.Outer == TPanelBevel::bvRaised) {
      // The corners top-right and bottom-left belong to the bottom and right lines.
      EXPECT_EQ(px.At(59, 0), ColorToRGB(S));
      EXPECT_EQ(px.At(0, 39), ColorToRGB(S));
    }
    panel->Free();
  }
}

TEST_F(ExtCtrlsTest, AlignedChildrenSitInsideTheBevelsWhichKeepTheClientArea) {
  auto* panel = Add<TPanel>(Form, Bounds(60, 4, 124, 122));
  panel->SetBevelInner(TPanelBevel::bvLowered);
  panel->SetBevelOuter(TPanelBevel::bvLowered);
  auto* image = Add<TImage>(panel, Bounds(0, 0, 10, 10));
  image->SetAlign(TAlign::alClient);
  EXPECT_EQ(panel->ClientRect(), Rect(0, 0, 124, 122));
  EXPECT_EQ(image->BoundsRect(), Bounds(2, 2, 120, 118));
  panel->SetBorderWidth(3);
  EXPECT_EQ(image->BoundsRect(), Bounds(5, 5, 114, 112));

  // A single border is a sunken edge around the client area, which it does reduce.
  panel->SetBorderWidth(0);
  panel->SetBorderStyle(TBorderStyle::bsSingle);
  EXPECT_EQ(panel->ClientRect(), Rect(0, 0, 120, 118));
  EXPECT_EQ(image->BoundsRect(), Bounds(2, 2, 116, 114));
  ExpectPixels(Pixels(panel), {{0, 0, clBtnShadow}, {1, 1, cl3DDkShadow}, {2, 2, clBtnShadow}, {123, 121, clBtnHighlight}});
}

// Controls of one alignment read from a form file take their side from the edge inwards by
// where the file placed them, not by the order it lists them in; equal places keep that order.
TEST_F(ExtCtrlsTest, AlignedControlsReadFromAFormFileKeepTheOrderOfTheirPlaces) {
  auto child = [](const char* name, const char* align, int left, int top, int width, int height) {
    return Format("    object %s: TPanel\n      Left = %d\n      Top = %d\n      Width = %d\n      Height = %d\n"
                  "      Align = %s\n    end\n",
                  name, left, top, width, height, align);
  };
  auto box = [](const char* name, int left, const std::string& children) {
    return Format("  object %s: TPanel\n    Left = %d\n    Top = 0\n    Width = 120\n    Height = 120\n"
                  "    BevelOuter = bvNone\n",
                  name, left) + children + "  end\n";
  };
  const std::string text =
      "object Form1: TForm\n  Left = 0\n  Top = 0\n  Width = 400\n  Height = 200\n" +
      box("Tops", 0,
          child("Second", "alTop", 0, 50, 120, 20) + child("First", "alTop", 0, 10, 120, 30) +
              child("Third", "alTop", 0, 10, 120, 10)) +
      box("Rights", 130,
          child("Left1", "alRight", 10, 0, 20, 120) + child("Right1", "alRight", 60, 0, 30, 120)) +
      "end\n";
  TComponent* form = ReadComponent(ParseFormText(text));
  auto bounds = [&](const char* name) { return static_cast<TControl*>(form->FindComponent(name))->BoundsRect(); };
  EXPECT_EQ(bounds("First"), Bounds(0, 0, 120, 30));
  EXPECT_EQ(bounds("Third"), Bounds(0, 30, 120, 10));  // ties with First, listed after it
  EXPECT_EQ(bounds("Second"), Bounds(0, 40, 120, 20));
  EXPECT_EQ(bounds("Right1"), Bounds(90, 0, 30, 120));
  EXPECT_EQ(bounds("Left1"), Bounds(70, 0, 20, 120));
  form->Free();
}

// Panels aligned one after another each take their side first among those standing level with
// them, so those made at the same place stack from the edge: the last made nearest the top or
// left edge, the first nearest the bottom or right one. A panel moved onto another's place
// takes that place and the other gives way.
TEST_F(ExtCtrlsTest, AlignedPanelsTakeTheirSidesByPlaceAndTheOneMovedWinsItsNewPlace) {
  struct Case {
    TAlign Align;
    int Slot[3];  // each panel's place counted from its edge, in panels of 30
  } cases[] = {{TAlign::alTop, {2, 1, 0}},
               {TAlign::alBottom, {0, 1, 2}},
               {TAlign::alLeft, {2, 1, 0}},
               {TAlign::alRight, {0, 1, 2}}};
  const auto fromEdge = [this](const TControl* c, TAlign align) {
    switch (align) {
      case TAlign::alTop: return c->Top();
      case TAlign::alBottom: return Form->ClientHeight() - c->BoundsRect().Bottom;
      case TAlign::alLeft: return c->Left();
      default: return Form->ClientWidth() - c->BoundsRect().Right;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Align));
    TPanel* panels[3];
    for (TPanel*& panel : panels) {
      panel = Add<TPanel>(Form, Bounds(0, 0, 30, 30));
      panel->SetAlign(c.Align);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fromEdge(panels[i], c.Align), c.Slot[i] * 30) << i;
    for (TPanel* panel : panels) panel->Free();
  }
  // Three top panels stacked in the order they were made: the last moved onto the top of the
  // first goes there, and the others give way below it.
  TPanel* panels[3];
  for (int i = 0; i < 3; ++i) {
    panels[i] = Add<TPanel>(Form, Bounds(0, i * 30, 30, 30));
    panels[i]->SetAlign(TAlign::alTop);
  }
  panels[2]->SetTop(0);
  EXPECT_EQ((std::vector<int>{panels[0]->Top(), panels[1]->Top(), panels[2]->Top()}), (std::vector<int>{30, 60, 0}));
}

TEST_F(ExtCtrlsTest, APanelCentresItsCaption) {
  auto* panel = Add<TPanel>(Form, Bounds(10, 10, 100, 41));
  panel->SetBevelOuter(TPanelBevel::bvNone);
  panel->SetCaption("Panel1");
  TRect ink = Pixels(panel).InkBounds(Rect(0, 0, 100, 41), clBtnFace);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_NEAR(ink.Left + ink.Right, 100, 3);
  EXPECT_NEAR(ink.Top + ink.Bottom, 41, 5);  // the cell is centred; capitals sit above the descent
  panel->SetAlignment(TAlignment::taLeftJustify);
  EXPECT_LE(Pixels(panel).InkBounds(Rect(0, 0, 100, 41), clBtnFace).Left, 1);
}

TEST_F(ExtCtrlsTest, BevelShapesDrawTheirLines) {
  const TColor H = clBtnHighlight, S = clBtnShadow, W = clWhite;
  struct Case {
    TBevelShape Shape;
    TBevelStyle Style;
    std::vector<ExpectedPixel> Pixels;
  } cases[] = {
      {TBevelShape::bsBox, TBevelStyle::bsLowered, {{0, 0, S}, {0, 19, S}, {19, 0, H}, {19, 19, H}, {10, 10, W}}},
      {TBevelShape::bsBox, TBevelStyle::bsRaised, {{0, 0, H}, {19, 19, S}}},
      {TBevelShape::bsFrame, TBevelStyle::bsLowered, {{0, 0, S}, {1, 1, H}, {18, 18, S}, {19, 19, H}, {10, 10, W}}},
      {TBevelShape::bsTopLine, TBevelStyle::bsLowered, {{10, 0, S}, {10, 1, H}, {10, 2, W}, {10, 19, W}}},
      {TBevelShape::bsBottomLine, TBevelStyle::bsLowered, {{10, 18, S}, {10, 19, H}, {10, 0, W}}},
      {TBevelShape::bsLeftLine, TBevelStyle::bsLowered, {{0, 10, S}, {1, 10, H}, {19, 10, W}}},
      {TBevelShape::bsRightLine, TBevelStyle::bsRaised, {{18, 10, H}, {19, 10, S}, {0, 10, W}}},
      {TBevelShape::bsSpacer, TBevelStyle::bsLowered, {{0, 0, W}, {10, 0, W}, {19, 19, W}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(GetEnumName(EnumTypeInfo<TBevelShape>(), int(c.Shape)));
    auto* bevel = Add<TBevel>(Form, Bounds(10, 10, 20, 20));
    bevel->SetShape(c.Shape);
    bevel->SetStyle(c.Style);
    ExpectPixels(Pixels(bevel), c.Pixels);
    bevel->Free();
  }
}

TEST_F(ExtCtrlsTest, AnAutoSizedImageTakesThePicturesSizeOnTheSidesItsAlignLeavesFree) {
  auto picture = SolidBitmap(10, 6, clRed);
  const int cw = Form->ClientWidth(), ch = Form->ClientHeight();
  struct Case {
    TAlign Align;
    bool AutoSize;
    TSize Size;
  } cases[] = {
      {TAlign::alNone, true, {10, 6}},   {TAlign::alTop, true, {cw, 6}},     {TAlign::alLeft, true, {10, ch}},
      {TAlign::alClient, true, {cw, ch}}, {TAlign::alNone, false, {50, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Align) << c.AutoSize);
    auto* image = Add<TImage>(Form, Bounds(10, 10, 50, 40));
    image->SetAlign(c.Align);
    image->SetAutoSize(c.AutoSize);
    image->Picture()->SetGraphic(picture.get());
    EXPECT_EQ((TSize{image->Width(), image->Height()}), c.Size);
    image->Free();
  }
}

TEST_F(ExtCtrlsTest, StretchCenterAndProportionalPlaceThePicture) {
  struct Case {
    TSize Picture;
    bool Stretch, Center, Proportional;
    TRect Drawn;
  } cases[] = {
      {{4, 4}, false, false, false, Rect(0, 0, 4, 4)},   {{4, 4}, false, true, false, Rect(8, 8, 12, 12)},
      {{4, 4}, true, false, false, Rect(0, 0, 20, 20)},  {{40, 20}, false, false, true, Rect(0, 0, 20, 10)},
      {{40, 20}, false, true, true, Rect(0, 5, 20, 15)}, {{4, 4}, false, false, true, Rect(0, 0, 4, 4)},
      {{10, 40}, true, false, true, Rect(0, 0, 5, 20)},  {{40, 20}, false, false, false, Rect(0, 0, 20, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Picture.cx << "x" << c.Picture.cy << " " << c.Stretch << c.Center
                                    << c.Proportional);
    auto* image = Add<TImage>(Form, Bounds(10, 10, 20, 20));
    image->Picture()->SetGraphic(SolidBitmap(c.Picture.cx, c.Picture.cy, clRed).get());
    image->SetStretch(c.Stretch);
    image->SetCenter(c.Center);
    image->SetProportional(c.Proportional);
    EXPECT_EQ(Pixels(image).InkBounds(Rect(0, 0, 20, 20), clWhite), c.Drawn);
    image->Free();
  }
}

TEST_F(ExtCtrlsTest, ATransparentImageLeavesOutThePicturesTransparentColour) {
  // Lime, the bottom-left colour, is the bitmap's transparent colour.
  auto picture = SolidBitmap(4, 4, clLime);
  picture->Canvas()->SetPixel(1, 1, clRed);
  auto* before = Add<TImage>(Form, Bounds(10, 10, 4, 4));
  before->SetTransparent(true);
  before->Picture()->SetGraphic(picture.get());
  auto* after = Add<TImage>(Form, Bounds(20, 10, 4, 4));
  after->Picture()->SetGraphic(picture.get());
  ExpectPixels(Pixels(after), {{0, 0, clLime}, {1, 1, clRed}});
  after->SetTransparent(true);
  for (TImage* image : {before, after}) ExpectPixels(Pixels(image), {{0, 0, clWhite}, {1, 1, clRed}});
}

TEST_F(ExtCtrlsTest, AnImagesCanvasIsItsBitmapsAndRefusesOtherGraphics) {
  auto* image = Add<TImage>(Form, Bounds(10, 10, 30, 20));
  TCanvas* canvas = image->Canvas();  // an empty picture becomes a white bitmap of the control's size
  auto* bitmap = dynamic_cast<TBitmap*>(image->Picture()->Graphic());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ((TSize{bitmap->Width(), bitmap->Height()}), (TSize{30, 20}));
  canvas->Brush()->SetColor(clRed);
  canvas->FillRect(Rect(2, 2, 5, 5));
  ExpectPixels(Pixels(image), {{3, 3, clRed}, {10, 10, clWhite}, {29, 19, clWhite}});

  TPngImage png;
  png.Assign(bitmap);
  image->Picture()->SetGraphic(&png);
  EXPECT_THROW(image->Canvas(), EInvalidOperation);
  EXPECT_NE(dynamic_cast<TPngImage*>(image->Picture()->Graphic()), nullptr);
  EXPECT_EQ(image->Picture()->Width(), 30);
}

TEST_F(ExtCtrlsTest, APaintBoxPaintsThroughOnPaintWithItsColourAndFont) {
  auto* box = Add<TPaintBox>(Form, Bounds(10, 10, 40, 40));
  box->SetColor(clYellow);
  box->Font()->SetColor(clRed);
  std::vector<TColor> fontColours;
  box->OnPaint = [&](TObject* sender) {
    ASSERT_EQ(sender, box);
    fontColours.push_back(box->Canvas()->Font()->Color());
    box->Canvas()->FillRect(Rect(0, 0, 10, 10));
  };
  ExpectPixels(Pixels(box), {{5, 5, clYellow}, {15, 15, clWhite}});
  ASSERT_FALSE(fontColours.empty());
  EXPECT_EQ(fontColours.back(), clRed);
}

TEST_F(ExtCtrlsTest, EmptyImagesAndPaintBoxesShowADashedFrameInTheDesigner) {
  auto* box = Add<TPaintBox>(Form, Bounds(10, 10, 40, 40));
  auto* image = Add<TImage>(Form, Bounds(60, 10, 40, 40));
  for (TControl* c : std::vector<TControl*>{box, image}) ExpectPixels(Pixels(c), {{0, 0, clWhite}});
  Form->SetDesigning(true);
  Form->Invalidate();
  for (TControl* c : std::vector<TControl*>{box, image}) {
    auto px = Pixels(c);
    ExpectPixels(px, {{0, 0, clBlack}, {39, 39, clBlack}, {20, 20, clWhite}});
    int gaps = 0;
    for (int x = 0; x < 40; ++x) gaps += px.At(x, 0) == clWhite;
    EXPECT_GT(gaps, 5);  // dashed
  }
  image->Picture()->SetGraphic(SolidBitmap(40, 40, clRed).get());
  ExpectPixels(Pixels(image), {{0, 0, clRed}});
}

TEST_F(ExtCtrlsTest, ATimerTicksWhileEnabledWithAnIntervalAndAHandler) {
  auto* timer = new TTimer(Form);
  std::vector<uint64_t> ticks;
  uint64_t start = Desktop->NowMs();
  auto elapsed = [&] { return Desktop->NowMs() - start; };
  timer->SetInterval(100);
  Wait(300);
  EXPECT_TRUE(ticks.empty());  // no handler, no timer
  start = Desktop->NowMs();
  timer->SetOnTimer([&](TObject* sender) {
    EXPECT_EQ(sender, timer);
    ticks.push_back(elapsed());
  });
  Wait(500);
  EXPECT_EQ(ticks, (std::vector<uint64_t>{100, 200, 300, 400, 500}));
  timer->SetEnabled(false);
  Wait(300);
  EXPECT_EQ(ticks.size(), 5u);
  timer->SetEnabled(true);  // starts afresh at 800
  Wait(150);
  timer->SetInterval(30);  // re-timed at 950
  Wait(70);
  EXPECT_EQ(ticks, (std::vector<uint64_t>{100, 200, 300, 400, 500, 900, 980, 1010}));
  timer->SetInterval(0);
  Wait(200);
  EXPECT_EQ(ticks.size(), 8u);
  timer->SetInterval(10);
  timer->Free();
  Wait(50);
  EXPECT_EQ(ticks.size(), 8u);
}

// ---------------------------------------------------------------------------------------

class TAboutForm : public TForm {
  VCL_CLASS(TAboutForm, TForm)
 public:
  using TForm::TForm;
  void CloseClick(TObject*) { ++Clicks; }
  void LogoPaint(TObject*) { ++Paints; }
  void TickTimer(TObject*) { ++Ticks; }
  void Popup(TObject*, TPoint, bool&) {}
  void DockDrop(TObject*, TDragDockObject*, int, int) {}
  void DockOver(TObject*, TDragDockObject*, int, int, TDragState, bool&) {}
  void DragDrop(TObject*, TObject*, int, int) {}
  void DragOver(TObject*, TObject*, int, int, TDragState, bool&) {}
  void EndDrag(TObject*, TObject*, int, int) {}
  void Progress(TObject*, TProgressStage, uint8_t, bool, TRect, std::string) {}
  void StartDock(TObject*, TDragDockObject*&) {}
  void StartDrag(TObject*, TDragObject*&) {}
  void CanResize(TObject*, int32_t&, int32_t&, bool&) {}
  void ConstrainedResize(TObject*, int32_t&, int32_t&, int32_t&, int32_t&) {}
  void ShortCut(uint16_t&, TShiftState, bool&) {}
  void GetSiteInfo(TObject*, TControl*, TRect&, TPoint, bool&) {}
  void UnDock(TObject*, TControl*, TWinControl*, bool&) {}
  void KeyDown(TObject*, uint16_t&, TShiftState) {}
  void KeyPress(TObject*, char&) {}
  int Clicks = 0, Paints = 0, Ticks = 0;
};
VCL_CLASS_INFO(TAboutForm) {
  b.Method("CloseClick", &TAboutForm::CloseClick);
  b.Method("LogoPaint", &TAboutForm::LogoPaint);
  b.Method("TickTimer", &TAboutForm::TickTimer);
  b.Method("Popup", &TAboutForm::Popup);
  b.Method("DockDrop", &TAboutForm::DockDrop);
  b.Method("DockOver", &TAboutForm::DockOver);
  b.Method("DragDrop", &TAboutForm::DragDrop);
  b.Method("DragOver", &TAboutForm::DragOver);
  b.Method("EndDrag", &TAboutForm::EndDrag);
  b.Method("Progress", &TAboutForm::Progress);
  b.Method("StartDock", &TAboutForm::StartDock);
  b.Method("StartDrag", &TAboutForm::StartDrag);
  b.Method("CanResize", &TAboutForm::CanResize);
  b.Method("ConstrainedResize", &TAboutForm::ConstrainedResize);
  b.Method("ShortCut", &TAboutForm::ShortCut);
  b.Method("GetSiteInfo", &TAboutForm::GetSiteInfo);
  b.Method("UnDock", &TAboutForm::UnDock);
  b.Method("KeyDown", &TAboutForm::KeyDown);
  b.Method("KeyPress", &TAboutForm::KeyPress);
}

const char* const kAboutForm = R"(object AboutForm: TAboutForm
  Left = 216
  Top = 103
  Width = 253
  Height = 298
  BorderStyle = bsDialog
  Caption = 'Solvane Control Pack'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Bevel1: TBevel
    Left = 4
    Top = 132
    Width = 233
    Height = 9
    Shape = bsTopLine
  end
  object lblVersion: TLabel
    Left = 4
    Top = 160
    Width = 237
    Height = 16
    Alignment = taCenter
    AutoSize = False
    Caption = 'Version 2.0.0'
  end
  object lblName: TLabel
    Left = 8
    Top = 180
    Width = 32
    Height = 13
    Caption = 'Label1'
    FocusControl = Button1
    Transparent = True
  end
  object Panel1: TPanel
    Left = 60
    Top = 4
    Width = 124
    Height = 122
    BevelInner = bvLowered
    BevelOuter = bvLowered
    Caption = 'Panel1'
    TabOrder = 0
    object Image1: TImage
      Left = 2
      Top = 2
      Width = 120
      Height = 118
      Align = alClient
      AutoSize = True
      Picture.Data = {
        07544269746D617046000000424D460000000000000036000000280000000200
        0000020000000100180000000000100000000000000000000000000000000000
        0000FFFFFFFFFFFF0000FFFFFFFFFFFF0000}
      Transparent = True
    end
  end
  object Button1: TButton
    Left = 164
    Top = 240
    Width = 75
    Height = 25
    Cancel = True
    Caption = '&Close'
    ModalResult = 2
    TabOrder = 1
    OnClick = CloseClick
  end
  object PaintBox1: TPaintBox
    Left = 8
    Top = 200
    Width = 40
    Height = 30
    Color = clWhite
    ParentColor = False
    OnPaint = LogoPaint
  end
  object Timer1: TTimer
    Interval = 100
    OnTimer = TickTimer
    Left = 8
    Top = 8
  end
end
)";

TEST_F(ExtCtrlsTest, AFormFileWithTheStandardControlsReadsAndWritesBackUnchanged) {
  RegisterClass(TAboutForm::StaticClass());
  auto* form = static_cast<TAboutForm*>(ReadComponent(ParseFormText(kAboutForm)));
  // The controls come back as they were; the form's own lines are the forms layer's.
  auto controls = [](const std::string& text) { return text.substr(text.find("\n  object ")); };
  EXPECT_EQ(controls(ComponentToText(form)), controls(kAboutForm));
  auto* image = static_cast<TImage*>(form->FindComponent("Image1"));
  EXPECT_EQ(image->BoundsRect(), Bounds(2, 2, 120, 118));  // aligned inside the bevels
  EXPECT_TRUE(image->Picture()->Graphic()->Transparent());
  auto* label = static_cast<TLabel*>(form->FindComponent("lblName"));
  EXPECT_EQ(label->FocusControl(), form->FindComponent("Button1"));
  Wait(100);
  EXPECT_EQ(form->Ticks, 1);  // the timer runs once loaded
  form->Free();

  // Modal results are stored as numbers, as the development environment does; names read too.
  std::string named = kAboutForm;
  named.replace(named.find("ModalResult = 2") + 14, 1, "mrCancel");
  form = static_cast<TAboutForm*>(ReadComponent(ParseFormText(named)));
  EXPECT_EQ(static_cast<TButton*>(form->FindComponent("Button1"))->ModalResult(), mrCancel);
  form->Free();
  UnRegisterClass(TAboutForm::StaticClass());
}

// ---------------------------------------------------------------------------------------
// Published properties, in the order the development environment's classes have them

std::vector<std::string> PublishedNames(const TMetaClass& cls) {
  std::vector<std::string> names;
  for (auto& p : cls.Properties) names.push_back(p->Name);
  return names;
}

const std::vector<std::string> kControlNames = {"Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint"};

struct PublishedCase {
  const TMetaClass* cls;
  std::vector<std::string> own;  // after the component's and the control's
  friend void PrintTo(const PublishedCase& c, std::ostream* os) { *os << c.cls->Name; }
};

class PublishedTest : public ::testing::TestWithParam<PublishedCase> {};

TEST_P(PublishedTest, TheClassPublishesWhatTheFrameworksDoesInItsOrder) {
  std::vector<std::string> expected = kControlNames;
  expected.insert(expected.end(), GetParam().own.begin(), GetParam().own.end());
  EXPECT_EQ(PublishedNames(*GetParam().cls), expected);
}

INSTANTIATE_TEST_SUITE_P(
    StandardControls, PublishedTest,
    ::testing::Values(
        PublishedCase{&TImage::StaticClass(),
                      {"Align", "Anchors", "AutoSize", "Center", "Constraints", "DragCursor", "DragKind", "DragMode",
                       "Enabled", "IncrementalDisplay", "ParentShowHint", "Picture", "PopupMenu", "Proportional",
                       "ShowHint", "Stretch", "Transparent", "Visible", "OnClick", "OnContextPopup", "OnDblClick",
                       "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnMouseDown", "OnMouseMove",
                       "OnMouseUp", "OnProgress", "OnStartDock", "OnStartDrag"}},
        PublishedCase{&TPaintBox::StaticClass(),
                      {"Align", "Anchors", "Color", "Constraints", "DragCursor", "DragKind", "DragMode", "Enabled",
                       "Font", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Visible",
                       "OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock",
                       "OnEndDrag", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnPaint", "OnStartDock",
                       "OnStartDrag"}},
        PublishedCase{&TBevel::StaticClass(),
                      {"Align", "Anchors", "Constraints", "ParentShowHint", "Shape", "ShowHint", "Style", "Visible"}},
        PublishedCase{&TLabel::StaticClass(),
                      {"Align", "Alignment", "Anchors", "AutoSize", "BiDiMode", "Caption", "Color", "Constraints",
                       "DragCursor", "DragKind", "DragMode", "Enabled", "FocusControl", "Font", "ParentBiDiMode",
                       "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowAccelChar", "ShowHint",
                       "Transparent", "Layout", "Visible", "WordWrap", "OnClick", "OnContextPopup", "OnDblClick",
                       "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnMouseDown", "OnMouseMove",
                       "OnMouseUp", "OnStartDock", "OnStartDrag"}},
        PublishedCase{&TButton::StaticClass(),
                      {"Action", "Anchors", "BiDiMode", "Cancel", "Caption", "Constraints", "Default", "DragCursor",
                       "DragKind", "DragMode", "Enabled", "Font", "ModalResult", "ParentBiDiMode", "ParentFont",
                       "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "WordWrap",
                       "OnClick", "OnContextPopup", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter",
                       "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp",
                       "OnStartDock", "OnStartDrag"}},
        PublishedCase{&TPanel::StaticClass(),
                      {"Align", "Alignment", "Anchors", "AutoSize", "BevelInner", "BevelOuter", "BevelWidth",
                       "BiDiMode", "BorderWidth", "BorderStyle", "Caption", "Color", "Constraints", "Ctl3D",
                       "UseDockManager", "DockSite", "DragCursor", "DragKind", "DragMode", "Enabled", "FullRepaint",
                       "Font", "Locked", "ParentBiDiMode", "ParentBackground", "ParentColor", "ParentCtl3D",
                       "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible",
                       "OnCanResize", "OnClick", "OnConstrainedResize", "OnContextPopup", "OnDockDrop", "OnDockOver",
                       "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit",
                       "OnGetSiteInfo", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize", "OnStartDock",
                       "OnStartDrag", "OnUnDock"}},
        PublishedCase{&TForm::StaticClass(),
                      {"Action", "ActiveControl", "Align", "AlphaBlend", "AlphaBlendValue", "Anchors", "AutoScroll",
                       "AutoSize", "BiDiMode", "BorderIcons", "BorderStyle", "BorderWidth", "Caption", "ClientHeight",
                       "ClientWidth",
                       "Color", "TransparentColor", "TransparentColorValue", "Constraints", "Ctl3D", "UseDockManager",
                       "DefaultMonitor", "DockSite", "DragKind", "DragMode", "Enabled", "ParentFont", "Font",
                       "FormStyle", "HelpFile", "HorzScrollBar", "Icon", "KeyPreview", "Menu", "OldCreateOrder",
                       "ObjectMenuItem", "ParentBiDiMode", "PixelsPerInch", "PopupMenu", "Position", "PrintScale",
                       "Scaled", "ShowHint", "TextHeight", "VertScrollBar", "Visible", "WindowState", "WindowMenu",
                       "OnActivate", "OnCanResize", "OnClick", "OnClose", "OnCloseQuery", "OnConstrainedResize",
                       "OnContextPopup", "OnCreate", "OnDblClick", "OnDestroy", "OnDeactivate", "OnDockDrop",
                       "OnDockOver", "OnDragDrop", "OnDragOver", "OnEndDock", "OnGetSiteInfo", "OnHide", "OnHelp",
                       "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp",
                       "OnMouseWheel", "OnMouseWheelDown", "OnMouseWheelUp", "OnPaint", "OnResize", "OnShortCut",
                       "OnShow", "OnStartDock", "OnUnDock"}},
        PublishedCase{&TScrollBar::StaticClass(),
                      {"Align", "Anchors", "BiDiMode", "Constraints", "Ctl3D", "DragCursor", "DragKind", "DragMode",
                       "Enabled", "Kind", "LargeChange", "Max", "Min", "PageSize", "ParentBiDiMode", "ParentCtl3D",
                       "ParentShowHint", "PopupMenu", "Position", "ShowHint", "SmallChange", "TabOrder", "TabStop",
                       "Visible", "OnChange", "OnContextPopup", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag",
                       "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnScroll", "OnStartDock",
                       "OnStartDrag"}},
        PublishedCase{&TSplitter::StaticClass(),
                      {"Align", "AutoSnap", "Beveled", "Color", "Constraints", "MinSize", "ParentColor", "ResizeStyle",
                       "Visible", "OnCanResize", "OnMoved", "OnPaint"}}));

// An image that counts its paints.
class TCountingImage : public TImage {
 public:
  using TImage::TImage;
  int Paints = 0;

 protected:
  void Paint() override {
    ++Paints;
    TImage::Paint();
  }
};

// With IncrementalDisplay the image paints a loaded picture as soon as the load reports it
// ready, before the OnProgress that reports it; without it the picture waits for the next paint.
TEST_F(ExtCtrlsTest, IncrementalDisplayPaintsTheLoadedPictureBeforeOnProgress) {
  const std::string file = ::testing::TempDir() + "incremental.bmp";
  SolidBitmap(20, 20, clRed)->SaveToFile(file);
  for (bool incremental : {false, true}) {
    SCOPED_TRACE(incremental);
    auto* image = Add<TCountingImage>(Form, Bounds(10, 10, 20, 20));
    Application->ProcessMessages();
    image->SetIncrementalDisplay(incremental);
    const int paints = image->Paints;
    std::vector<std::string> log;
    image->OnProgress = [&](TObject* sender, TProgressStage stage, uint8_t percent, bool redrawNow, TRect r,
                            std::string) {
      if (stage == TProgressStage::psEnding) {
        EXPECT_EQ(sender, image->Picture()->Graphic());
      }
      log.push_back(std::to_string(percent) + (redrawNow ? " redraw " : " ") + std::to_string(r.Right) + "x" +
                    std::to_string(r.Bottom) + (image->Paints > paints ? " painted" : ""));
    };
    image->Picture()->LoadFromFile(file);
    EXPECT_EQ(log, (std::vector<std::string>{"0 0x0", incremental ? "100 redraw 20x20 painted" : "100 redraw 20x20"}));
    Application->ProcessMessages();
    EXPECT_EQ(Pixels(image).At(5, 5), ColorToRGB(clRed));
    image->Free();
  }
}

// Form files of the development environment with the drag, dock, context and progress
// properties load and write back unchanged.
TEST_F(ExtCtrlsTest, AFormFileWithDragDockAndProgressPropertiesReadsBackUnchanged) {
  RegisterClass(TAboutForm::StaticClass());
  const char* text = R"(object AboutForm: TAboutForm
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 100
    Height = 60
    DockSite = True
    DragCursor = crHandPoint
    DragKind = dkDock
    TabOrder = 0
    OnContextPopup = Popup
    OnDockDrop = DockDrop
    OnDockOver = DockOver
    object Image1: TImage
      Left = 2
      Top = 2
      Width = 40
      Height = 40
      DragCursor = crMultiDrag
      DragMode = dmAutomatic
      IncrementalDisplay = True
      OnDragDrop = DragDrop
      OnDragOver = DragOver
      OnEndDock = EndDrag
      OnEndDrag = EndDrag
      OnProgress = Progress
      OnStartDock = StartDock
      OnStartDrag = StartDrag
    end
  end
end
)";
  auto* form = static_cast<TAboutForm*>(ReadComponent(ParseFormText(text)));
  auto controls = [](const std::string& t) { return t.substr(t.find("\n  object ")); };
  EXPECT_EQ(controls(ComponentToText(form)), controls(text));
  auto* image = static_cast<TImage*>(form->FindComponent("Image1"));
  EXPECT_TRUE(image->IncrementalDisplay());
  EXPECT_EQ(image->DragCursor(), crMultiDrag);
  EXPECT_TRUE(image->OnProgress);
  EXPECT_TRUE(static_cast<TPanel*>(form->FindComponent("Panel1"))->DockSite());
  form->Free();
}

// AlphaBlend and TransparentColor make the form's window layered with both attributes, also
// when the window comes after them; with both off it is opaque again.
TEST_F(ExtCtrlsTest, AlphaBlendAndTransparentColorLayerTheFormsWindow) {
  auto layered = [&] { return (uint32_t(GetWindowLong(Form->Handle(), GWL_EXSTYLE)) & WS_EX_LAYERED) != 0; };
  auto* form = new TForm(nullptr);
  form->SetAlphaBlend(true);
  form->SetAlphaBlendValue(128);
  form->Show();
  const auto& record = *forms::TWindowManager::Instance().Find(form->Handle());
  EXPECT_TRUE((record.ExStyle & WS_EX_LAYERED) != 0);
  EXPECT_TRUE(record.UseAlpha);
  EXPECT_EQ(record.Alpha, 128);
  EXPECT_FALSE(record.UseKey);
  form->SetTransparentColorValue(clLime);
  form->SetTransparentColor(true);
  EXPECT_TRUE(record.UseKey);
  EXPECT_EQ(record.Key, clLime);
  form->SetAlphaBlend(false);
  EXPECT_FALSE(record.UseAlpha);
  form->SetTransparentColor(false);
  EXPECT_FALSE((record.ExStyle & WS_EX_LAYERED) != 0);
  EXPECT_FALSE(layered());  // the fixture's form never was
  form->Free();
}

// Keys sent to a panel or button reach their OnKeyDown, OnKeyPress and OnKeyUp; a handler
// that takes the space keeps the button from clicking.
TEST_F(ExtCtrlsTest, KeysReachTheControlsEventsAndAHandlerCanTakeThem) {
  std::vector<std::string> log;
  auto* panel = Add<TPanel>(Form, Bounds(10, 10, 60, 40));
  auto* button = Add<TButton>(Form, Bounds(100, 10, 75, 25));
  for (TWinControl* c : {static_cast<TWinControl*>(panel), static_cast<TWinControl*>(button)}) {
    c->OnKeyDown = [&log, c](TObject*, uint16_t& key, TShiftState) {
      log.push_back(c->ClassName() + " down " + std::to_string(key));
      key = 0;
    };
    c->OnKeyPress = [&log, c](TObject*, char& key) { log.push_back(c->ClassName() + " press " + key); };
    c->OnKeyUp = [&log, c](TObject*, uint16_t& key, TShiftState) { log.push_back(c->ClassName() + " up " + std::to_string(key)); };
  }
  button->OnClick = [&](TObject*) { log.push_back("click"); };
  for (TWinControl* c : {static_cast<TWinControl*>(panel), static_cast<TWinControl*>(button)}) {
    c->Perform(WM_KEYDOWN, VK_SPACE);
    c->Perform(WM_CHAR, 'a');
    c->Perform(WM_KEYUP, VK_SPACE);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"TPanel down 32", "TPanel press a", "TPanel up 32", "TButton down 32",
                                           "TButton press a", "TButton up 32"}));
}

// OnCanResize can change or refuse a new size, OnConstrainedResize narrows the limits; an
// auto-sized panel takes the size of its children.
TEST_F(ExtCtrlsTest, ResizeEventsDecideTheSizeAndAutoSizeFollowsTheChildren) {
  auto* panel = Add<TPanel>(Form, Bounds(10, 10, 60, 40));
  panel->OnCanResize = [](TObject*, int32_t& w, int32_t&, bool& resize) {
    if (w == 999) resize = false;
    if (w == 77) w = 80;
  };
  panel->OnConstrainedResize = [](TObject*, int32_t&, int32_t&, int32_t& maxWidth, int32_t&) { maxWidth = 150; };
  panel->SetWidth(999);
  EXPECT_EQ(panel->Width(), 60);
  panel->SetWidth(77);
  EXPECT_EQ(panel->Width(), 80);
  panel->SetWidth(300);
  EXPECT_EQ(panel->Width(), 150);
  panel->OnCanResize = nullptr;
  panel->OnConstrainedResize = nullptr;
  Add<TPanel>(panel, Bounds(5, 6, 30, 20));
  panel->SetAutoSize(true);
  EXPECT_EQ(panel->BoundsRect(), Bounds(10, 10, 35, 26));
  Add<TPanel>(panel, Bounds(20, 30, 40, 10));
  EXPECT_EQ(panel->BoundsRect(), Bounds(10, 10, 60, 40));
}

// Ctl3D gives a single border a sunken edge of two pixels, without it a line of one; a child
// with ParentCtl3D follows its parent until it has its own.
TEST_F(ExtCtrlsTest, Ctl3DChoosesTheBorderAndFollowsTheParent) {
  auto* outer = Add<TPanel>(Form, Bounds(10, 10, 100, 80));
  auto* inner = Add<TPanel>(outer, Bounds(10, 10, 50, 40));
  inner->SetBorderStyle(TBorderStyle::bsSingle);
  EXPECT_EQ(inner->ClientWidth(), 46);
  outer->SetCtl3D(false);
  EXPECT_FALSE(inner->Ctl3D());
  EXPECT_EQ(inner->ClientWidth(), 48);
  Application->ProcessMessages();
  EXPECT_EQ(ColorAt(Form, 20, 30), ColorToRGB(clWindowFrame));
  inner->SetCtl3D(true);
  outer->SetCtl3D(true);
  outer->SetCtl3D(false);
  EXPECT_TRUE(inner->Ctl3D());
}

// A dock site is taken only where its OnGetSiteInfo lets it be; a control docked in a site
// leaves it only when OnUnDock allows.
TEST_F(ExtCtrlsTest, SiteInfoAndUnDockDecideWhereADockedControlGoes) {
  for (bool allow : {false, true}) {
    SCOPED_TRACE(allow);
    auto* from = Add<TPanel>(Form, Bounds(10, 10, 100, 100));
    auto* to = Add<TPanel>(Form, Bounds(150, 10, 100, 100));
    auto* client = Add<TPanel>(from, Bounds(5, 5, 20, 20));
    from->SetDockSite(true);
    to->SetDockSite(true);
    client->SetDragKind(TDragKind::dkDock);
    std::vector<std::string> log;
    to->OnGetSiteInfo = [&](TObject*, TControl* c, TRect& influence, TPoint, bool&) {
      log.push_back(c == client ? "info" : "info?");
      influence.Bottom = influence.Top + 50;  // only the upper half takes a control
    };
    from->OnUnDock = [&](TObject*, TControl*, TWinControl* target, bool& ok) {
      log.push_back(target == to ? "undock" : "undock?");
      ok = allow;
    };
    client->BeginDrag(true);
    Move(to, 30, 80);  // the lower half: not a site
    Move(to, 30, 20);
    Up(to, 30, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"info", "info", "undock"}));
    EXPECT_EQ(client->Parent(), allow ? static_cast<TWinControl*>(to) : from);
    from->Free();
    to->Free();
  }
}

// A form file of the development environment with the form's, the button's and the panel's
// new properties reads back unchanged, and a data module keeps its designer size.
TEST_F(ExtCtrlsTest, AFormFileWithTheNewFormPanelAndButtonPropertiesReadsBackUnchanged) {
  RegisterClass(TAboutForm::StaticClass());
  const char* text = R"(object AboutForm: TAboutForm
  AlphaBlend = True
  AlphaBlendValue = 200
  Color = clBtnFace
  TransparentColor = True
  TransparentColorValue = clFuchsia
  Ctl3D = False
  DefaultMonitor = dmPrimary
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  HelpFile = 'about.hlp'
  OldCreateOrder = False
  PrintScale = poPrintToFit
  OnCanResize = CanResize
  OnShortCut = ShortCut
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 100
    Height = 60
    AutoSize = True
    Ctl3D = True
    UseDockManager = False
    Locked = True
    ParentCtl3D = False
    TabOrder = 0
    OnConstrainedResize = ConstrainedResize
    OnEnter = CloseClick
    OnGetSiteInfo = GetSiteInfo
    OnUnDock = UnDock
    object Button1: TButton
      Left = 2
      Top = 2
      Width = 98
      Height = 58
      Caption = 'A long caption that wraps'
      TabOrder = 0
      WordWrap = True
      OnKeyDown = KeyDown
      OnKeyPress = KeyPress
    end
  end
end
)";
  auto* form = static_cast<TAboutForm*>(ReadComponent(ParseFormText(text)));
  auto properties = [](const std::string& t) { return t.substr(t.find("\n  AlphaBlend")); };
  EXPECT_EQ(properties(ComponentToText(form)), properties(text));
  EXPECT_EQ(form->DefaultMonitor(), TDefaultMonitor::dmPrimary);
  auto* panel = static_cast<TPanel*>(form->FindComponent("Panel1"));
  EXPECT_TRUE(panel->Ctl3D() && !panel->ParentCtl3D() && panel->Locked());
  EXPECT_TRUE(static_cast<TButton*>(form->FindComponent("Button1"))->WordWrap());
  form->Free();
  UnRegisterClass(TAboutForm::StaticClass());

  const char* module = R"(object Module1: TDataModule
  OldCreateOrder = False
  Left = 192
  Top = 107
  Height = 150
  Width = 215
end
)";
  auto* data = static_cast<TDataModule*>(ReadComponent(ParseFormText(module)));
  EXPECT_EQ(data->DesignSize(), (TPoint{215, 150}));
  EXPECT_EQ(ComponentToText(data), module);
  data->Free();
}

}  // namespace

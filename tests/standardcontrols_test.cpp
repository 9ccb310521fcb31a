// A form file as the development environment writes it, with every standard control at once:
// it loads, writes back byte for byte, and each control shows as a classic desktop shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/DesktopFixture.h"
#include "support/PixelAssert.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormFile.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

// The application's form class the file names, with the handlers its events are bound to.
class TForm1 : public TForm {
  VCL_CLASS(TForm1, TForm)
 public:
  using TForm::TForm;
  void FormCreate(TObject*) {}
  void New1Click(TObject*) {}
  void Open1Click(TObject*) {}
  void Edit1Change(TObject*) {}
  void TreeView1Edited(TObject*, TTreeNode*, std::string&) {}
};

}  // namespace

VCL_CLASS_INFO(TForm1) {
  b.Method("FormCreate", &TForm1::FormCreate);
  b.Method("New1Click", &TForm1::New1Click);
  b.Method("Open1Click", &TForm1::Open1Click);
  b.Method("Edit1Change", &TForm1::Edit1Change);
  b.Method("TreeView1Edited", &TForm1::TreeView1Edited);
}

namespace {

class StandardControlsTest : public test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    RegisterClass(TForm1::StaticClass());
    std::ifstream file(std::string(VOG_TEST_DATA) + "/forms/standard_controls.dfm", std::ios::binary);
    Text.assign(std::istreambuf_iterator<char>(file), {});
    ASSERT_FALSE(Text.empty());
    Form = static_cast<TForm1*>(ReadComponent(ParseFormText(Text)));
  }
  void TearDown() override {
    if (Form) Form->Free();
    DesktopTest::TearDown();
  }
  template <class T>
  T* Find(const char* name) const {
    auto* component = dynamic_cast<T*>(Form->FindComponent(name));
    EXPECT_TRUE(component) << name;
    return component;
  }

  std::string Text;
  TForm1* Form = nullptr;
};

TEST_F(StandardControlsTest, TheFormWritesBackByteForByte) {
  EXPECT_EQ(ComponentToText(Form), Text);
  // What the file set arrived where it belongs.
  EXPECT_EQ(Find<TToolBar>("ToolBar1")->Images(), Find<TImageList>("ImageList1"));
  EXPECT_EQ(Find<TImageList>("ImageList1")->Count(), 3);
  EXPECT_EQ(Form->Menu(), Find<TMainMenu>("MainMenu1"));
  EXPECT_EQ(Find<TComboBox>("ComboBox1")->Text(), "Green");
  EXPECT_EQ(Find<TListBox>("ListBox1")->Items()->Count(), 5);
  EXPECT_EQ(Find<TMemo>("Memo1")->Lines()->Count(), 3);
  EXPECT_EQ(Find<TEdit>("Edit2")->Text(), "36");
  EXPECT_EQ(Find<TUpDown>("UpDown1")->Associate(), Find<TEdit>("Edit2"));
  EXPECT_TRUE(Find<TCheckBox>("CheckBox1")->Checked());
  EXPECT_TRUE(Find<TRadioButton>("RadioButton1")->Checked());
  EXPECT_EQ(Find<TStatusBar>("StatusBar1")->Panels()->Count(), 2);
  EXPECT_EQ(Find<TScrollBar>("ScrollBar1")->Position(), 40);
  // The splitter stands between the tree above it and the notes below, as the file placed them.
  auto* splitter = Find<TSplitter>("Splitter1");
  EXPECT_EQ(Find<TTreeView>("TreeView1")->BoundsRect().Bottom, splitter->Top());
  EXPECT_EQ(Find<TMemo>("Memo2")->Top(), splitter->BoundsRect().Bottom);
}

TEST_F(StandardControlsTest, EveryControlShowsAsTheClassicDesktopDrawsIt) {
  auto* tree = Find<TTreeView>("TreeView1");
  TTreeNode* fruit = tree->Items()->Add(nullptr, "Fruit");
  TTreeNode* apple = tree->Items()->AddChild(fruit, "Apple");
  tree->Items()->AddChild(fruit, "Cherry");
  tree->Items()->Add(nullptr, "Vegetables");
  fruit->Expand(false);
  apple->SetSelected(true);
  Form->Show();
  const raster::Surface shot = Snapshot(Form);
  test::SaveTestPicture(shot);
  // Whether a pixel of the colour shows in the rectangle of the control's client coordinates;
  // kInk: a dark pixel, as smoothed text has.
  constexpr TColor kInk = clNone;
  auto shows = [&](const TControl* control, TRect r, TColor color) {
    const TPoint origin = control->ClientToScreen({0, 0});
    const raster::Pixel wanted = raster::RgbToPixel(uint32_t(ColorToRGB(color)) & 0xFFFFFF);
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        const raster::Pixel p = raster::GetPixel(shot, origin.X + x - Form->Left(), origin.Y + y - Form->Top());
        const bool dark = (p & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && ((p >> 16) & 0xFF) < 0x60;
        if (color == kInk ? dark : p == wanted) return true;
      }
    return false;
  };
  const TPoint clientTop = Form->ClientToScreen({0, 0});
  const int menuBarTop = clientTop.Y - Form->Top() - 18;  // the caption bar above it has no black
  struct Spot {
    const char* control;
    TRect area;  // client coordinates; negative or past the size: its frame
    TColor color;
    bool shown;
    const char* what;
  };
  auto* memo = Find<TMemo>("Memo1");
  auto* combo = Find<TComboBox>("ComboBox1");
  auto* status = Find<TStatusBar>("StatusBar1");
  const TRect apples = apple->DisplayRect(true);
  const Spot spots[] = {
      {"ToolButton1", {8, 8, 9, 9}, clWhite, true, "the page of the first image"},
      {"ToolButton4", {9, 10, 10, 11}, clBtnShadow, true, "the disabled button's embossed image"},
      {"ToolButton4", {3, 3, 19, 19}, clNavy, false, "no colour of the disabled image"},
      {"Edit1", {0, 0, 30, 21}, clHighlight, true, "the focused edit's selected text"},
      {"Edit2", {25, 3, 30, 8}, clWindow, true, "the edit's window colour"},
      {"UpDown1", {0, 0, 15, 10}, clBtnText, true, "the up arrow"},
      {"CheckBox1", {3, 5, 10, 12}, clWindowText, true, "the check mark"},
      {"RadioButton1", {4, 6, 8, 10}, clWindowText, true, "the dot of the checked radio button"},
      {"RadioButton2", {4, 6, 8, 10}, clWindowText, false, "no dot in the other"},
      {"ComboBox1", {combo->ClientWidth() - 14, 0, combo->ClientWidth(), 21}, clBtnText, true, "the drop arrow"},
      {"ListBox1", {2, 0, 40, 13}, kInk, true, "the first item's text"},
      {"TreeView1", apples, clBtnFace, true, "the selection of the tree without the focus"},
      {"TreeView1", {0, 0, apples.Left, apples.Bottom}, clGray, true, "the lines and buttons of the tree"},
      {"Memo1", {memo->ClientWidth() + 3, 3, memo->ClientWidth() + 12, 12}, clBtnFace, true, "the scroll bar's button"},
      {"Memo1", {memo->ClientWidth() + 4, 4, memo->ClientWidth() + 12, 12}, clBtnShadow, true, "its arrow, greyed"},
      {"Memo1", {memo->ClientWidth() + 4, 4, memo->ClientWidth() + 12, 12}, kInk, false, "as the text fits"},
      {"ScrollBar1", {4, 4, 12, 13}, kInk, true, "the scroll bar's left arrow"},
      {"Splitter1", {10, 0, 11, 3}, clBtnFace, true, "the splitter between the tree and the notes"},
      {"Memo2", {2, 0, 30, 13}, kInk, true, "the notes below the splitter"},
      {"Memo1", {memo->ClientWidth() - 40, 13, memo->ClientWidth(), 26}, kInk, true, "a row wrapped at the bar"},
      {"GroupBox1", {0, 20, 1, 40}, clBtnShadow, true, "the etched frame"},
      {"GroupBox1", {1, 20, 2, 40}, clBtnHighlight, true, "its light line"},
      {"Bevel1", {10, 0, 11, 1}, clBtnShadow, true, "the bevel's top line"},
      {"Bevel1", {10, 1, 11, 2}, clBtnHighlight, true, "its light line"},
      {"Panel1", {0, 10, 1, 11}, clBtnShadow, true, "the lowered panel's dark edge"},
      {"Button1", {0, 10, 1, 11}, clWindowFrame, true, "the default button's frame"},
      {"TabSheet1", {8, 12, 60, 25}, kInk, true, "the label on the page shown"},
      {"PageControl1", {2, 2, 60, 20}, kInk, true, "the tab captions"},
      {"StatusBar1", {2, 2, 40, 17}, kInk, true, "the first panel's text"},
      {"StatusBar1",
       {status->ClientWidth() - 12, status->ClientHeight() - 12, status->ClientWidth(), status->ClientHeight()},
       clBtnHighlight, true, "the size grip"},
  };
  for (const Spot& s : spots) {
    auto* control = Find<TControl>(s.control);
    if (!control) continue;
    EXPECT_EQ(shows(control, s.area, s.color), s.shown) << s.control << ": " << s.what;
  }
  // The menu bar stands above the client area with its captions.
  bool menuText = false;
  const raster::Pixel text = raster::RgbToPixel(uint32_t(ColorToRGB(clMenuText)) & 0xFFFFFF);
  for (int y = menuBarTop; y < clientTop.Y - Form->Top(); ++y)
    for (int x = 4; x < 60; ++x) menuText |= raster::GetPixel(shot, x, y) == text;
  EXPECT_TRUE(menuText);
}

}  // namespace

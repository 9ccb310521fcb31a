// Check boxes, radio buttons and group boxes on the headless desktop, and a form file of the
// standard controls at values other than their defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raster/PngCodec.h"
#include "support/FormFixture.h"
#include "vcl/FormFile.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

class ButtonControlsTest : public vcl::test::FormTest {
 protected:
};

TEST_F(ButtonControlsTest, ACheckBoxTogglesByClickSpaceAndAccelerator) {
  auto* box = Add<TCheckBox>(Form, Bounds(10, 10, 97, 17));
  box->SetCaption("&Grey");
  std::vector<TCheckBoxState> clicked;
  box->OnClick = [&](TObject*) { clicked.push_back(box->State()); };
  Click(box, 5, 8);
  EXPECT_EQ(Form->ActiveControl(), box);
  Press(VK_SPACE);
  box->SetAllowGrayed(true);
  Click(box, 60, 8);  // on the caption too
  Click(box, 5, 8);
  Desktop->TypeChar('g', backend::ModAlt);
  Application->ProcessMessages();
  // A press that leaves before the release changes nothing.
  Down(box, 5, 8);
  Move(box, 200, 8);
  Up(box, 200, 8);
  using S = TCheckBoxState;
  EXPECT_EQ(clicked, (std::vector<S>{S::cbChecked, S::cbUnchecked, S::cbChecked, S::cbGrayed, S::cbUnchecked}));
  box->SetChecked(true);  // a change in code clicks too, as the framework's does
  EXPECT_EQ(clicked.size(), 6u);
  EXPECT_TRUE(box->Checked());
}

TEST_F(ButtonControlsTest, ACheckBoxDrawsItsMarkSunkenAndGreyWhenDisabled) {
  Form->SetColor(clBtnFace);
  auto* box = Add<TCheckBox>(Form, Bounds(10, 10, 97, 17));
  box->SetCaption("Check");
  const int top = (17 - 13) / 2;
  auto px = Pixels(box);
  EXPECT_EQ(px.At(0, top), ColorToRGB(clBtnShadow));
  EXPECT_EQ(px.At(1, top + 1), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(px.At(12, top + 12), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(px.At(6, top + 6), ColorToRGB(clWindow));
  box->SetChecked(true);
  EXPECT_EQ(Pixels(box).At(6, top + 7), ColorToRGB(clWindowText));  // the bottom of the tick
  box->SetState(TCheckBoxState::cbGrayed);
  EXPECT_EQ(Pixels(box).At(6, top + 7), ColorToRGB(clBtnShadow));
  box->SetState(TCheckBoxState::cbChecked);
  box->SetEnabled(false);
  px = Pixels(box);
  EXPECT_EQ(px.At(4, top + 4), ColorToRGB(clBtnFace));
  EXPECT_EQ(px.At(6, top + 7), ColorToRGB(clBtnShadow));
  EXPECT_TRUE(px.InkBounds(Rect(17, 0, 97, 17), clBtnFace).Right > 20);  // the embossed caption
}

TEST_F(ButtonControlsTest, RadioButtonsOfOneParentCheckOneAtATime) {
  auto* group = Add<TGroupBox>(Form, Bounds(10, 10, 150, 100));
  std::vector<TRadioButton*> radios;
  for (int i = 0; i < 3; ++i) radios.push_back(Add<TRadioButton>(group, Bounds(8, 20 + 20 * i, 100, 17)));
  auto* elsewhere = Add<TRadioButton>(Form, Bounds(170, 10, 100, 17));
  elsewhere->SetChecked(true);
  int clicks = 0;
  for (TRadioButton* r : radios) r->OnClick = [&](TObject*) { ++clicks; };
  auto checked = [&] {
    std::string s;
    for (TRadioButton* r : radios) s += r->Checked() ? 'x' : '.';
    return s;
  };
  Click(radios[1], 5, 8);
  EXPECT_EQ(checked(), ".x.");
  Click(radios[1], 5, 8);  // already checked: no change, no click
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(elsewhere->Checked());  // another parent, another group
  // Only the checked one is a tab stop; the arrows move the check around the group.
  EXPECT_EQ(std::vector<bool>({radios[0]->TabStop(), radios[1]->TabStop(), radios[2]->TabStop()}),
            std::vector<bool>({false, true, false}));
  Press(VK_DOWN);
  EXPECT_EQ(checked(), "..x");
  EXPECT_EQ(Form->ActiveControl(), radios[2]);
  Press(VK_DOWN);
  EXPECT_EQ(checked(), "x..");
  radios[2]->SetEnabled(false);
  Press(VK_UP);  // past the disabled one
  EXPECT_EQ(checked(), ".x.");
  radios[0]->SetChecked(true);
  EXPECT_EQ(checked(), "x..");
}

TEST_F(ButtonControlsTest, AGroupBoxSetsItsCaptionIntoTheFrame) {
  Form->SetColor(clBtnFace);
  auto* group = Add<TGroupBox>(Form, Bounds(10, 10, 150, 80));
  group->SetCaption("&Options");
  auto* inside = Add<TCheckBox>(group, Bounds(8, 20, 100, 17));
  inside->SetAlign(TAlign::alClient);
  EXPECT_EQ(inside->BoundsRect(), Rect(2, 15, 148, 78));  // below the caption, inside the frame
  inside->SetAlign(TAlign::alNone);
  inside->SetBounds(8, 30, 100, 17);
  auto px = Pixels(group);
  EXPECT_EQ(px.At(2, 6), ColorToRGB(clBtnShadow));    // the etched line, through the caption's middle
  EXPECT_EQ(px.At(2, 7), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(px.At(140, 6), ColorToRGB(clBtnShadow));
  EXPECT_EQ(px.At(30, 6) == ColorToRGB(clBtnShadow), false);  // the caption breaks the line
  EXPECT_FALSE(px.InkBounds(Rect(8, 0, 60, 13), clBtnFace).IsEmpty());
  // Its accelerator focuses the first control inside.
  Desktop->TypeChar('o', backend::ModAlt);
  Application->ProcessMessages();
  EXPECT_EQ(Form->ActiveControl(), inside);
}

const char* const kStandardForm = R"(object StdForm: TForm
  Left = 0
  Top = 0
  Width = 360
  Height = 240
  Caption = 'Standard'
  Color = clBtnFace
  object GroupBox1: TGroupBox
    Left = 8
    Top = 8
    Width = 161
    Height = 97
    Caption = '&Options'
    TabOrder = 0
    object CheckBox1: TCheckBox
      Left = 8
      Top = 20
      Width = 145
      Height = 17
      Alignment = taLeftJustify
      AllowGrayed = True
      Caption = 'Grayed on the left'
      State = cbGrayed
      TabOrder = 0
    end
    object RadioButton1: TRadioButton
      Left = 8
      Top = 44
      Width = 113
      Height = 17
      Caption = 'One'
      TabOrder = 1
    end
    object RadioButton2: TRadioButton
      Left = 8
      Top = 68
      Width = 113
      Height = 17
      Caption = 'Two'
      Checked = True
      TabOrder = 2
      TabStop = True
    end
  end
  object Edit1: TEdit
    Left = 184
    Top = 16
    Width = 121
    Height = 21
    AutoSelect = False
    CharCase = ecUpperCase
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    MaxLength = 8
    ParentFont = False
    ReadOnly = True
    TabOrder = 1
    Text = 'READ ONLY'
  end
  object Edit2: TEdit
    Left = 184
    Top = 48
    Width = 121
    Height = 19
    BorderStyle = bsNone
    PasswordChar = '*'
    TabOrder = 2
    Text = 'secret'
  end
  object ListBox1: TListBox
    Left = 184
    Top = 80
    Width = 121
    Height = 56
    ItemHeight = 13
    Items.Strings = (
      'First'
      'Second'
      'Third'
      'Fourth'
      'Fifth')
    TabOrder = 3
  end
  object ComboBox1: TComboBox
    Left = 8
    Top = 120
    Width = 161
    Height = 21
    Style = csDropDownList
    ItemHeight = 13
    ItemIndex = 2
    TabOrder = 4
    Text = 'Blue'
    Items.Strings = (
      'Red'
      'Green'
      'Blue')
  end
end
)";

TEST_F(ButtonControlsTest, AFormOfStandardControlsLoadsAndWritesBackUnchanged) {
  auto* form = static_cast<TForm*>(ReadComponent(ParseFormText(kStandardForm)));
  auto* box = static_cast<TCheckBox*>(form->FindComponent("CheckBox1"));
  EXPECT_EQ(box->State(), TCheckBoxState::cbGrayed);
  EXPECT_EQ(box->Parent(), form->FindComponent("GroupBox1"));
  auto* two = static_cast<TRadioButton*>(form->FindComponent("RadioButton2"));
  EXPECT_TRUE(two->Checked());
  auto* edit = static_cast<TEdit*>(form->FindComponent("Edit1"));
  EXPECT_EQ(edit->Text(), "READ ONLY");
  EXPECT_EQ(edit->MaxLength(), 8);
  EXPECT_EQ(static_cast<TEdit*>(form->FindComponent("Edit2"))->PasswordChar(), '*');
  const std::string written = ComponentToText(form);
  EXPECT_EQ(written.substr(written.find("\n  object ")), std::string(kStandardForm).substr(std::string(kStandardForm).find("\n  object ")));

  form->Show();
  Application->ProcessMessages();
  const char* dir = std::getenv("VOG_TEST_PNG_DIR");
  auto* list = static_cast<TListBox*>(form->FindComponent("ListBox1"));
  list->SetItemIndex(1);
  auto* combo = static_cast<TComboBox*>(form->FindComponent("ComboBox1"));
  combo->SetDroppedDown(true);
  Application->ProcessMessages();
  if (dir) raster::SavePngFile(Desktop->SnapshotScreen(), std::string(dir) + "/standard-controls.png");
  combo->SetDroppedDown(false);
  auto px = Pixels(edit);
  EXPECT_EQ(px.At(60, 18), ColorToRGB(clBlack));
  EXPECT_FALSE(px.InkBounds(Rect(2, 2, 119, 19), clBlack).IsEmpty());  // white bold text
  form->Free();
}

}  // namespace

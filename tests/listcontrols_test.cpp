// List and combo boxes on the headless desktop: choosing by mouse, keys and typed letters,
// multiple choices, scrolling, sorting, the dropped-down list and the form file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FormFixture.h"
#include "vcl/FormFile.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

using backend::ModCtrl;
using backend::ModShift;

class ListBoxTest : public vcl::test::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    List = Add<TListBox>(Form, Bounds(10, 10, 121, 69));  // five rows of 13 inside the border
    for (const char* s : {"Apple", "Banana", "Blueberry", "Cherry", "Date", "Elderberry", "Fig", "Grape"})
      List->Items()->Add(s);
    List->OnClick = [this](TObject*) { ++Clicks; };
    List->SetFocus();
  }
  // The client point of an item's row.
  int RowY(int index) const { return (index - List->TopIndex()) * 13 + 6; }
  std::string Chosen() const {
    std::string s;
    for (int i = 0; i < List->Items()->Count(); ++i) s += List->Selected(i) ? 'x' : '.';
    return s;
  }
  TListBox* List = nullptr;
  int Clicks = 0;
};

TEST_F(ListBoxTest, OneChoiceByMouseKeysAndTypedLetters) {
  Click(List, 20, RowY(2));
  EXPECT_EQ(List->ItemIndex(), 2);
  EXPECT_EQ(Clicks, 1);
  struct Case {
    uint16_t Key;
    int Expected;
  } keys[] = {{VK_DOWN, 3}, {VK_UP, 2}, {VK_END, 7}, {VK_DOWN, 7}, {VK_HOME, 0}, {VK_NEXT, 4}};  // a page is a row less than shown
  for (const Case& c : keys) {
    Press(c.Key);
    EXPECT_EQ(List->ItemIndex(), c.Expected) << c.Key;
  }
  EXPECT_EQ(Clicks, 6);  // each key that moved the choice, not the one at the end
  // Letters typed together make a prefix; a pause starts a new one.
  Desktop->TypeChar('b');
  Application->ProcessMessages();
  EXPECT_EQ(List->ItemIndex(), 1);
  Desktop->TypeChar('l');
  Application->ProcessMessages();
  EXPECT_EQ(List->ItemIndex(), 2);
  Wait(1500);
  Desktop->TypeChar('b');
  Application->ProcessMessages();
  EXPECT_EQ(List->ItemIndex(), 1);  // the next one beginning with b, around the end
  EXPECT_EQ(Chosen(), ".x......");
  // A double click runs OnDblClick.
  int doubles = 0;
  List->OnDblClick = [&](TObject*) { ++doubles; };
  Wait(1000);
  Click(List, 20, RowY(3));
  Click(List, 20, RowY(3));
  EXPECT_EQ(doubles, 1);
}

TEST_F(ListBoxTest, ExtendedSelectTakesRangesWithShiftAndItemsWithCtrl) {
  List->SetMultiSelect(true);
  Click(List, 20, RowY(1));
  Down(List, 20, RowY(3), backend::MouseButton::Left, ModShift);
  Up(List, 20, RowY(3), backend::MouseButton::Left, ModShift);
  EXPECT_EQ(Chosen(), ".xxx....");
  Wait(1000);
  Down(List, 20, RowY(0), backend::MouseButton::Left, ModCtrl);
  Up(List, 20, RowY(0), backend::MouseButton::Left, ModCtrl);
  EXPECT_EQ(Chosen(), "xxxx....");
  EXPECT_EQ(List->SelCount(), 4);
  Press(VK_DOWN, ModShift);  // a range from the anchor, item 0
  EXPECT_EQ(Chosen(), "xx......");
  Press(VK_DOWN);
  EXPECT_EQ(Chosen(), "..x.....");
  // Without ExtendedSelect each click toggles one item.
  List->SetExtendedSelect(false);
  Wait(1000);
  Click(List, 20, RowY(4));
  Wait(1000);
  Click(List, 20, RowY(2));
  EXPECT_EQ(Chosen(), "....x...");
  EXPECT_THROW(List->Selected(8), EListError);
}

TEST_F(ListBoxTest, TheScrollBarShowsAndKeepsTheChoiceInView) {
  EXPECT_TRUE(List->VertScrollBar()->IsScrollBarVisible());
  Press(VK_END);
  EXPECT_EQ(List->TopIndex(), 8 - List->ClientHeight() / 13);
  auto px = Pixels(List);
  const int rowTop = 2 + (7 - List->TopIndex()) * 13;
  EXPECT_EQ(px.At(List->ClientWidth() - 5, rowTop + 6), ColorToRGB(clHighlight));  // the last row, chosen
  Press(VK_HOME);
  EXPECT_EQ(List->TopIndex(), 0);
  // Fewer items than rows: no scroll bar.
  while (List->Items()->Count() > 3) List->Items()->Delete(3);
  EXPECT_FALSE(List->VertScrollBar()->IsScrollBarVisible());
  // Sorted keeps the items in order; removing the chosen item leaves no choice.
  List->SetSorted(true);
  List->Items()->Add("Avocado");
  EXPECT_EQ(List->Items()->Strings(1), "Avocado");
  List->SetItemIndex(3);
  List->Items()->Delete(3);
  EXPECT_EQ(List->ItemIndex(), -1);
}

// A notch scrolls three rows, wherever the pointer is, and leaves the choice; a list with
// nothing to scroll passes the turn to its parent, and a handler on the list keeps it there.
TEST_F(ListBoxTest, TheWheelScrollsTheFocusedListThreeRowsANotch) {
  List->SetItemIndex(0);
  Wheel(Form, 250, 150, -1);
  EXPECT_EQ(List->TopIndex(), 3);
  Wheel(List, 20, 20, 1);
  EXPECT_EQ(List->TopIndex(), 0);
  Wheel(List, 20, 20, -5);  // no further than the last row
  EXPECT_EQ(List->TopIndex(), 8 - List->ClientHeight() / 13);
  EXPECT_EQ(List->ItemIndex(), 0);

  std::string heard;
  Form->OnMouseWheel = [&](TObject*, TShiftState shift, int32_t delta, TPoint, bool&) {
    heard += std::to_string(delta) + (shift.Contains(TShiftStateItem::ssCtrl) ? " ctrl " : " ");
  };
  Wheel(List, 20, 20, 1, ModCtrl);
  EXPECT_EQ(heard, "120 ctrl ");  // the list scrolls once no handler took the turn
  EXPECT_EQ(List->TopIndex(), 0);
  List->OnMouseWheel = [&](TObject*, TShiftState, int32_t, TPoint, bool& handled) { handled = true; };
  Wheel(List, 20, 20, -1);
  EXPECT_EQ(heard, "120 ctrl ");
  EXPECT_EQ(List->TopIndex(), 0);
}

// Through a panel, which has nothing to scroll, to the form whose children reach below it.
TEST_F(ListBoxTest, AWheelTurnNothingScrollsGoesToTheScrollingParent) {
  auto* panel = Add<TPanel>(Form, Bounds(150, 10, 120, 100));
  auto* inner = Add<TListBox>(panel, Bounds(5, 5, 90, 60));
  Add<TPanel>(Form, Bounds(0, 400, 50, 50));
  inner->Items()->Add("One");
  inner->SetFocus();
  ASSERT_TRUE(Form->VertScrollBar()->IsScrollBarVisible());
  Wheel(inner, 5, 5, -1);
  EXPECT_EQ(Form->VertScrollBar()->Position(), 3 * Form->VertScrollBar()->Increment());
  EXPECT_EQ(inner->TopIndex(), 0);
}

TEST_F(ListBoxTest, AFormFileWithItemsWritesBackUnchanged) {
  const char* text = R"(object F: TForm
  Left = 0
  Top = 0
  Width = 200
  Height = 200
  object ListBox1: TListBox
    Left = 8
    Top = 8
    Width = 121
    Height = 97
    ExtendedSelect = False
    ItemHeight = 13
    Items.Strings = (
      'Caf'#233
      'One'
      'Two')
    MultiSelect = True
    Sorted = True
    TabOrder = 0
  end
end
)";
  TComponent* form = ReadComponent(ParseFormText(text));
  auto* list = static_cast<TListBox*>(form->FindComponent("ListBox1"));
  EXPECT_EQ(list->Items()->Count(), 3);
  EXPECT_TRUE(list->MultiSelect());
  const std::string written = ComponentToText(form);
  EXPECT_EQ(written.substr(written.find("\n  object ")), std::string(text).substr(std::string(text).find("\n  object ")));
  form->Free();
}

class ComboBoxTest : public vcl::test::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Combo = Add<TComboBox>(Form, Bounds(10, 10, 145, 21));
    for (const char* s : {"Red", "Green", "Blue", "Black", "White"}) Combo->Items()->Add(s);
    Combo->OnChange = [this](TObject*) { Events += "change "; };
    Combo->OnSelect = [this](TObject*) { Events += "select "; };
    Combo->OnDropDown = [this](TObject*) { Events += "drop "; };
    Combo->OnCloseUp = [this](TObject*) { Events += "close "; };
    Combo->OnClick = [this](TObject*) { Events += "click "; };
  }
  TComboBox* Combo = nullptr;
  std::string Events;
};

TEST_F(ComboBoxTest, ADropDownListIsChosenByTypingAndArrows) {
  Combo->SetStyle(TComboBoxStyle::csDropDownList);
  Combo->SetFocus();
  Type("bl");
  EXPECT_EQ(Combo->Text(), "Blue");
  EXPECT_EQ(Combo->ItemIndex(), 2);
  Type("a");  // "bla": the next item with that prefix
  EXPECT_EQ(Combo->Text(), "Black");
  EXPECT_EQ(Events, "click select click select ");
  Events.clear();
  Press(VK_DOWN);
  Press(VK_UP);
  Press(VK_UP);
  EXPECT_EQ(Combo->ItemIndex(), 2);
  Combo->OnSelect = nullptr;  // then OnChange tells the choice
  Press(VK_HOME);
  EXPECT_EQ(Events, "click select click select click select click change ");
  Combo->SetText("Nowhere");  // a drop-down list shows only its items
  EXPECT_EQ(Combo->Text(), "Red");
}

TEST_F(ComboBoxTest, TheDroppedListChoosesByKeysAndMouseAndEscLeavesItAsItWas) {
  Combo->SetStyle(TComboBoxStyle::csDropDownList);
  Combo->SetFocus();
  Combo->SetItemIndex(1);
  Press(VK_DOWN, backend::ModAlt);
  ASSERT_TRUE(Combo->DroppedDown());
  Press(VK_DOWN);
  Press(VK_DOWN);
  EXPECT_EQ(Combo->ItemIndex(), 1);  // moving in the list chooses nothing yet
  Press(VK_ESCAPE);
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Combo->ItemIndex(), 1);
  Press(VK_F4);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_EQ(Combo->Text(), "Blue");
  EXPECT_EQ(Events, "drop close drop click select close ");

  // The mouse: a click on the box drops the list below it, a click on a row chooses it.
  Events.clear();
  Click(Combo, 30, 8);
  ASSERT_TRUE(Combo->DroppedDown());
  Click(Combo, 30, 19 + 4 * 13 + 5);  // the fifth row, under the box
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Combo->Text(), "White");
  // A press outside closes it and goes no further.
  int formClicks = 0;
  Form->OnClick = [&](TObject*) { ++formClicks; };
  Click(Combo, 30, 8);
  Click(Form, 250, 150);
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(formClicks, 0);
  EXPECT_EQ(Combo->Text(), "White");
}

// Closed, a notch chooses the next or the previous item as the arrows do; dropped, the list
// scrolls and nothing is chosen until a click.
TEST_F(ComboBoxTest, TheWheelStepsTheChoiceOrScrollsTheDroppedList) {
  for (const char* s : {"Cyan", "Magenta", "Yellow", "Grey", "Navy"}) Combo->Items()->Add(s);
  Combo->SetDropDownCount(4);
  Combo->SetFocus();
  Wheel(Combo, 30, 8, -2);
  EXPECT_EQ(Combo->Text(), "Green");
  Wheel(Combo, 30, 8, 5);
  EXPECT_EQ(Combo->ItemIndex(), 0);
  EXPECT_EQ(Events, "click select click select ");  // one choice a turn
  Press(VK_F4);
  Wheel(Combo, 30, 30, -1);
  EXPECT_EQ(Combo->ItemIndex(), 0);
  ASSERT_TRUE(Combo->DroppedDown());
  Click(Combo, 30, 19 + 5);  // the first row shown is the fourth item now
  EXPECT_EQ(Combo->Text(), "Black");
}

TEST_F(ComboBoxTest, TheEditPartTypesAndTheArrowsFillItIn) {
  Combo->SetFocus();
  ASSERT_NE(Combo->EditPart(), nullptr);
  EXPECT_EQ(Form->ActiveControl(), Combo->EditPart());
  Type("Gre");
  EXPECT_EQ(Combo->Text(), "Gre");
  EXPECT_EQ(Combo->ItemIndex(), -1);
  Type("en");
  EXPECT_EQ(Combo->ItemIndex(), 1);  // the text is an item
  EXPECT_EQ(Events, "change change change change change ");
  Events.clear();
  Press(VK_DOWN);
  EXPECT_EQ(Combo->Text(), "Blue");
  EXPECT_EQ(Combo->EditPart()->SelText(), "Blue");
  Type("x");  // typing replaces the chosen text
  EXPECT_EQ(Combo->Text(), "x");
  Press(VK_F4);
  EXPECT_TRUE(Combo->DroppedDown());
  Press(VK_F4);
  EXPECT_EQ(Events, "click select change drop close ");
}

TEST_F(ComboBoxTest, AFormFileWithAComboBoxWritesBackUnchanged) {
  const char* text = R"(object F: TForm
  Left = 0
  Top = 0
  Width = 200
  Height = 200
  object ComboBox1: TComboBox
    Left = 8
    Top = 8
    Width = 145
    Height = 21
    Style = csDropDownList
    DropDownCount = 4
    ItemHeight = 13
    ItemIndex = 1
    TabOrder = 0
    Text = 'Two'
    Items.Strings = (
      'One'
      'Two'
      'Three')
  end
  object ComboBox2: TComboBox
    Left = 8
    Top = 40
    Width = 145
    Height = 21
    CharCase = ecUpperCase
    ItemHeight = 13
    TabOrder = 1
    Text = 'FREE TEXT'
  end
end
)";
  TComponent* form = ReadComponent(ParseFormText(text));
  auto* combo = static_cast<TComboBox*>(form->FindComponent("ComboBox1"));
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), "Two");
  const std::string written = ComponentToText(form);
  EXPECT_EQ(written.substr(written.find("\n  object ")), std::string(text).substr(std::string(text).find("\n  object ")));
  form->Free();
}

}  // namespace

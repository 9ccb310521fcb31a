// List boxes on the headless desktop: choosing by mouse, keys and typed letters, multiple
// choices, scrolling, sorting and the form file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FormFixture.h"
#include "vcl/FormFile.h"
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
  void Press(uint16_t key, uint32_t modifiers = 0) {
    Desktop->KeyDown(key, modifiers);
    Desktop->KeyUp(key, modifiers);
    Application->ProcessMessages();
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

}  // namespace

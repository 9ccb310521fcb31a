// A button box of a thousand items built in code on a form whose other controls and
// components take some of the names: the names, places, groups and scroll ranges of every
// button, and the events and frames of clicks through its branches, against the record
// kept in tests/data/buttonbox/large_box.txt; and changes made between layouts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/DesktopFixture.h"
#include "vcl/Forms.h"
#include "vogButtonBox.h"

using namespace vcl;
using namespace vog;

namespace {

class CountingBox : public TvogButtonBox {
 public:
  using TvogButtonBox::TvogButtonBox;
  void Repaint() override {
    ++Frames;
    TvogButtonBox::Repaint();
  }
  int Frames = 0;
};

class LargeButtonBoxTest : public vcl::test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetBounds(50, 50, 300, 400);
    Box = new CountingBox(Form);
    Box->SetParent(Form);
    Box->SetBounds(0, 0, 145, 350);
    Box->ButtonTemplate()->SetTransparent(false);
    for (auto [event, what] : {std::pair{&Box->OnButtonClick, "click"}, {&Box->OnButtonExpand, "expand"},
                               {&Box->OnButtonCollapse, "collapse"}, {&Box->BeforeSubButtonShow, "before"},
                               {&Box->AfterSubButtonShow, "after"}}) {
      *event = [this, what = std::string(what)](TObject* sender) {
        Out << what << ' ' << static_cast<TvogButton*>(sender)->Name() << " at frame " << Box->Frames << '\n';
      };
    }
    Form->Show();
  }
  void TearDown() override {
    Form->Free();
    DesktopTest::TearDown();
  }
  void AddItems(TvogButtonCollection* buttons, int count, int subs) {
    for (int i = 0; i < count; ++i) {
      TvogButtonItem* item = buttons->Add();
      item->ButtonSettings()->SetCaption(std::string(1, 'T').append(std::to_string(i)));
      AddItems(item->Buttons(), subs, 0);
    }
  }
  // One line per button in tree order, then the ranges of the scroll bars.
  void WriteButtons() {
    auto line = [this](const TvogButton* b, const char* indent) {
      Out << indent << b->Name() << ' ' << b->Left() << ',' << b->Top() << ' ' << b->Width() << 'x' << b->Height()
          << (b->Visible() ? " shown" : " hidden") << " group " << b->GroupIndex() << (b->Down() ? " down" : "")
          << '\n';
    };
    for (int i = 0; i < Box->Buttons()->Count(); ++i) {
      TvogButtonItem* item = Box->Buttons()->GetItem(i);
      line(item->Button(), "");
      for (int k = 0; k < item->Buttons()->Count(); ++k) line(item->Buttons()->GetItem(k)->Button(), "  ");
    }
    WriteRanges();
  }
  void WriteRanges() {
    Out << "ranges " << Box->HorzScrollBar()->Range() << ' ' << Box->VertScrollBar()->Range() << " at "
        << Box->HorzScrollBar()->Position() << ' ' << Box->VertScrollBar()->Position() << '\n';
  }
  void ClickOn(int index) {
    Wait(600);  // never a double click
    TvogButton* b = Box->Buttons()->GetItem(index)->Button();
    Box->ScrollInView(b);
    Out << "click on " << b->Name() << '\n';
    Click(b, 10, 10);
    WriteRanges();
  }

  // What came out equals the record kept under tests/data/buttonbox.
  void ExpectRecord(const std::string& name) {
    const std::string record = std::string(VOG_TEST_DATA) + "/buttonbox/" + name;
    std::ifstream in(record);
    std::stringstream expected;
    expected << in.rdbuf();
    if (expected.str() != Out.str()) {
      std::ofstream(std::string(VOG_TEST_OUTPUT) + "/" + name) << Out.str();
      FAIL() << "differs from " << record << "; what came out is in " << VOG_TEST_OUTPUT << "/" << name;
    }
  }

  TForm* Form = nullptr;
  CountingBox* Box = nullptr;
  std::ostringstream Out;
};

TEST_F(LargeButtonBoxTest, NamesPlacesEventsAndFramesOfAThousandItemBoxStayAsRecorded) {
  // Names taken elsewhere on the form, exactly or only in another case.
  (new TComponent(Form))->SetName("vogButton3");
  (new TComponent(Form))->SetName("VOGBUTTON4");
  auto* panel = new TWinControl(Form);
  panel->SetParent(Form);
  panel->SetName("Panel");
  auto* inner = new TWinControl(Form);
  inner->SetParent(panel);
  inner->SetName("vogButton12");
  (new TComponent(panel))->SetName("vogButton15");

  AddItems(Box->Buttons(), 100, 9);
  // Holes: a deleted branch, a renamed button and a renamed form component; then a name taken
  // ahead of the search.
  Box->Buttons()->Delete(50);
  Box->Buttons()->GetItem(3)->Buttons()->GetItem(2)->Button()->SetName("Renamed");
  Form->FindComponent("vogButton3")->SetName("Other");
  inner->SetName("vogButton1003");
  AddItems(Box->Buttons(), 2, 4);
  Box->Buttons()->GetItem(100)->SetIndex(0);
  AddItems(Box->Buttons()->GetItem(7)->Buttons(), 3, 0);
  WriteButtons();

  ClickOn(1);
  ClickOn(0);
  ClickOn(2);
  ClickOn(2);
  Box->VertScrollBar()->SetPosition(500);
  ClickOn(20);
  Box->Buttons()->GetItem(30)->ButtonSettings()->SetDown(true);
  WriteButtons();
  Box->Buttons()->Delete(20);
  Box->Buttons()->Delete(29);
  WriteButtons();

  ExpectRecord("large_box.txt");
}

// Changes made behind the layout's back between layouts, each followed by one that lays the
// box out again: the box must look as a layout of the whole box leaves it.
TEST_F(LargeButtonBoxTest, ChangesBetweenLayoutsLeaveTheBoxAsRecorded) {
  AddItems(Box->Buttons(), 12, 2);
  ClickOn(2);
  auto button = [this](int i) { return Box->Buttons()->GetItem(i)->Button(); };
  auto sub = [this](int i, int k) { return Box->Buttons()->GetItem(i)->Buttons()->GetItem(k)->Button(); };
  auto step = [this](const char* what) {
    Out << "-- " << what << '\n';
    AddItems(Box->Buttons(), 1, 1);
    WriteButtons();
    Out << "not all-up:";
    for (int i = 0; i < Box->ControlCount(); ++i)
      if (auto* b = dynamic_cast<TvogButton*>(Box->Controls(i)); b && !b->AllowAllUp()) Out << ' ' << b->Name();
    Out << '\n';
  };
  button(5)->SetTop(999);
  button(6)->SetWidth(40);
  step("a button moved and one resized in code");
  sub(1, 0)->SetVisible(true);
  step("a sub-button of a closed branch shown in code");
  button(3)->SetAllowAllUp(false);
  sub(4, 1)->SetGroupIndex(7);
  step("a group's all-up and a sub-button's group changed in code");
  auto* foreign = new TvogButton(Form);
  foreign->SetParent(Box);
  foreign->SetGroupIndex(1);
  foreign->SetName("Foreign");
  step("a button of the form's own in the box's top-level group");
  foreign->Free();
  Box->Buttons()->GetItem(9)->ButtonSettings()->SetHeight(40);
  Box->Buttons()->GetItem(8)->Buttons()->GetItem(1)->ButtonSettings()->SetHeight(10);
  step("heights changed through the settings");
  button(2)->SetDown(false);
  step("the open branch's button raised in code");
  Box->Buttons()->GetItem(10)->ButtonSettings()->SetDown(true);
  AddItems(Box->Buttons()->GetItem(10)->Buttons(), 1, 0);
  step("a branch pressed in code and given a sub-item");
  Box->Buttons()->BeginUpdate();
  Box->Buttons()->GetItem(11)->SetIndex(0);
  Box->Buttons()->GetItem(4)->ButtonSettings()->SetCaption("moved");
  Box->Buttons()->Delete(6);
  Box->Buttons()->GetItem(7)->ButtonSettings()->SetWidth(60);
  Box->Buttons()->EndUpdate();
  step("items moved and deleted inside an update bracket");
  Box->VertScrollBar()->SetPosition(40);
  step("scrolled");
  Box->SetIndent(9);
  step("indent changed");
  ClickOn(0);
  step("a branch opened by a click");
  ExpectRecord("box_between_layouts.txt");
}

}  // namespace

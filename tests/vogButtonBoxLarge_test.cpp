// A button box of a thousand items built in code on a form whose other controls and
// components take some of the names: the names, places, groups and scroll ranges of every
// button, and the events and frames of clicks through its branches, against the record
// kept in tests/data/buttonbox/large_box.txt.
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

  const std::string record = std::string(VOG_TEST_DATA) + "/buttonbox/large_box.txt";
  std::ifstream in(record);
  std::stringstream expected;
  expected << in.rdbuf();
  if (expected.str() != Out.str()) {
    std::ofstream(std::string(VOG_TEST_OUTPUT) + "/large_box.txt") << Out.str();
    FAIL() << "differs from " << record << "; what came out is in " << VOG_TEST_OUTPUT << "/large_box.txt";
  }
}

}  // namespace

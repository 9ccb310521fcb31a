// Memos on a form of the headless desktop: typing lines, moving between them, word wrap,
// Lines and Text in step, the default button and a form file read and written back.
#include <gtest/gtest.h>

#include <string>

#include "raster/PngCodec.h"
#include "support/FormFixture.h"
#include "support/PixelAssert.h"
#include "vcl/FormFile.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

using backend::ModCtrl;
using backend::ModShift;

class MemoTest : public vcl::test::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Memo = Add<TMemo>(Form, Bounds(10, 10, 150, 80));
    Memo->SetFocus();
  }
  TMemo* Memo = nullptr;
};

TEST_F(MemoTest, TypingLinesKeepsLinesAndTextInStep) {
  Type(U"one");
  Press(VK_RETURN);
  Type(U"two");
  Press(VK_RETURN);
  Type(U"three");
  EXPECT_EQ(Memo->Text(), "one\r\ntwo\r\nthree");
  ASSERT_EQ(Memo->Lines()->Count(), 3);
  EXPECT_EQ(Memo->Lines()->Strings(1), "two");
  EXPECT_EQ(Memo->CaretPos(), (TPoint{5, 2}));
  // Up keeps the column as near as the shorter line allows; Home and End stay in the line.
  Press(VK_UP);
  EXPECT_EQ(Memo->CaretPos(), (TPoint{3, 1}));
  Press(VK_HOME);
  EXPECT_EQ(Memo->CaretPos(), (TPoint{0, 1}));
  // Backspace at a line start joins the lines, taking the CR LF whole.
  Press(VK_BACK);
  EXPECT_EQ(Memo->Text(), "onetwo\r\nthree");
  EXPECT_EQ(Memo->CaretPos(), (TPoint{3, 0}));
  Press(VK_END);
  Press(VK_RIGHT);  // over the line break, onto the next line
  EXPECT_EQ(Memo->CaretPos(), (TPoint{0, 1}));
  Press(VK_LEFT);
  EXPECT_EQ(Memo->CaretPos(), (TPoint{6, 0}));
  Press(VK_DELETE);
  EXPECT_EQ(Memo->Text(), "onetwothree");
  Press('Z', ModCtrl);
  EXPECT_EQ(Memo->Text(), "onetwo\r\nthree");
  // Ctrl+Home and Ctrl+End reach the ends of the whole text; Shift selects across lines.
  Press(VK_HOME, ModCtrl);
  Press(VK_END, ModCtrl | ModShift);
  EXPECT_EQ(Memo->SelText(), "onetwo\r\nthree");
  // A click puts the caret in the row under it; past a row's end, at that end.
  const backend::Point second = At(Memo, 140, 1 + 13 + 6);
  Desktop->MouseDown(second);
  Desktop->MouseUp(second);
  Application->ProcessMessages();
  EXPECT_EQ(Memo->CaretPos(), (TPoint{5, 1}));
  // Lines edited in code give the text and show.
  Memo->Lines()->Add("four");
  EXPECT_EQ(Memo->Text(), "onetwo\r\nthree\r\nfour\r\n");
  EXPECT_EQ(Memo->Lines()->Text(), Memo->Text());
  Memo->Lines()->Clear();
  EXPECT_EQ(Memo->Text(), "");
}

TEST_F(MemoTest, WordWrapBreaksRowsAtSpacesAndScrollsToTheCaret) {
  Memo->SetText("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu");
  EXPECT_EQ(Memo->Lines()->Count(), 1);  // wrapping makes rows, not lines
  Memo->SetSelStart(0);
  // Down moves by wrapped rows: the caret leaves the first row but stays in line 0.
  Press(VK_DOWN);
  EXPECT_EQ(Memo->CaretPos().Y, 0);
  EXPECT_GT(Memo->CaretPos().X, 5);
  // A row breaks after a space, so each row starts at a word.
  const std::string& text = Memo->Text();
  const int x = Memo->CaretPos().X;
  EXPECT_EQ(text[size_t(x) - 1], ' ');
  // Without wrap the row is one, and End scrolls sideways to reach it.
  Memo->SetWordWrap(false);
  Press(VK_END);
  EXPECT_EQ(Memo->CaretPos().X, int(text.size()));
  auto px = Pixels(Memo);
  EXPECT_EQ(px.InkBounds(Rect(2, 2 + 20, 148, 78), clWindow).Width(), 0);  // nothing on a second row
  // Many lines: the view follows the caret down, and PageUp goes back a page.
  Memo->SetWordWrap(true);
  std::string many;
  for (int i = 0; i < 20; ++i) many += "line " + std::to_string(i) + "\r\n";
  Memo->SetText(many);
  Press(VK_END, ModCtrl);
  EXPECT_GT(Memo->TopRow(), 10);
  Press(VK_PRIOR);
  EXPECT_LT(Memo->CaretPos().Y, 20);
  EXPECT_GT(Memo->CaretPos().Y, 10);
}

TEST_F(MemoTest, PressesOnTheVerticalScrollBarScrollRowsAndPagesButLeaveTheCaret) {
  Memo->SetScrollBars(TScrollStyle::ssVertical);
  std::string many;
  for (int i = 0; i < 30; ++i) many += "row " + std::to_string(i) + "\r\n";
  Memo->SetText(many);
  Application->ProcessMessages();
  const TRect client = Memo->ClientRect();
  auto press = [&](int y) {
    const backend::Point at = At(Memo, client.Right + 8, y);
    Desktop->MouseDown(at);
    Desktop->MouseUp(at);
    Application->ProcessMessages();
  };
  press(client.Bottom - 4);  // the down arrow
  EXPECT_EQ(Memo->TopRow(), 1);
  press(client.Bottom - 24);  // the track below the thumb
  const int page = Memo->TopRow() - 1;
  EXPECT_GT(page, 2);
  press(4);  // the up arrow
  EXPECT_EQ(Memo->TopRow(), page);
  EXPECT_EQ(Memo->CaretPos(), (TPoint{0, 0}));
  vcl::test::SaveTestPicture(Snapshot(Form));
  // Typing brings the caret back into view.
  Type(U"x");
  EXPECT_EQ(Memo->TopRow(), 0);
}

TEST_F(MemoTest, TheWheelScrollsRowsButLeavesTheCaret) {
  std::string many;
  for (int i = 0; i < 30; ++i) many += "row " + std::to_string(i) + "\r\n";
  Memo->SetText(many);
  Wheel(Memo, 20, 20, -2);
  EXPECT_EQ(Memo->TopRow(), 6);
  Wheel(Memo, 20, 20, 1);
  EXPECT_EQ(Memo->TopRow(), 3);
  Wheel(Memo, 20, 20, 5);
  EXPECT_EQ(Memo->TopRow(), 0);
  EXPECT_EQ(Memo->CaretPos(), (TPoint{0, 0}));
}

TEST_F(MemoTest, EnterGoesToTheDefaultButtonWithoutWantReturns) {
  auto* ok = Add<TButton>(Form, Bounds(10, 120, 75, 25));
  ok->SetDefault(true);
  int clicks = 0;
  ok->OnClick = [&](TObject*) { ++clicks; };
  Memo->SetFocus();
  Press(VK_RETURN);
  EXPECT_EQ(Memo->Text(), "\r\n");
  EXPECT_EQ(clicks, 0);
  Memo->SetWantReturns(false);
  Press(VK_RETURN);
  EXPECT_EQ(Memo->Text(), "\r\n");
  EXPECT_EQ(clicks, 1);
  // Tab types a tab only when WantTabs; otherwise it moves the focus.
  Memo->SetWantTabs(true);
  Press(VK_TAB);
  EXPECT_EQ(Memo->Text(), "\r\n\t");
  EXPECT_TRUE(Memo->Focused());
}

TEST_F(MemoTest, AFormFileWithLinesWritesBackUnchanged) {
  const char* text = R"(object F: TForm
  Left = 0
  Top = 0
  Width = 240
  Height = 160
  object Memo1: TMemo
    Left = 8
    Top = 8
    Width = 200
    Height = 100
    Alignment = taCenter
    Lines.Strings = (
      'Caf'#233' au lait'
      ''
      'A rather long line that has to wrap around at the width')
    MaxLength = 200
    ReadOnly = True
    ScrollBars = ssVertical
    TabOrder = 0
    WantTabs = True
    WordWrap = False
  end
end
)";
  TComponent* form = ReadComponent(ParseFormText(text));
  auto* memo = static_cast<TMemo*>(form->FindComponent("Memo1"));
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->Lines()->Count(), 3);
  EXPECT_EQ(memo->Text(), memo->Lines()->Text());
  EXPECT_EQ(memo->ScrollBars(), TScrollStyle::ssVertical);
  EXPECT_EQ(memo->ClientWidth(), 200 - 4 - 16);
  const std::string written = ComponentToText(form);
  EXPECT_EQ(written.substr(written.find("\n  object ")), std::string(text).substr(std::string(text).find("\n  object ")));
  static_cast<TForm*>(form)->Show();
  memo->SetWordWrap(true);
  memo->SetScrollBars(TScrollStyle::ssBoth);
  Application->ProcessMessages();
  vcl::test::SaveTestPicture(Snapshot(static_cast<TForm*>(form)));
  form->Free();
}

}  // namespace

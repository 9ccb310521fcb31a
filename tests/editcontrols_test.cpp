// Edit boxes on a form of the headless desktop, driven by injected keys and mouse: typing,
// moving and selecting, the clipboard, undo, the limits and the look.
#include <gtest/gtest.h>

#include "support/FormFixture.h"
#include "text/Utf8.h"
#include "vcl/Clipbrd.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

using backend::ModCtrl;
using backend::ModShift;

class EditTest : public vcl::test::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Edit = Add<TEdit>(Form, Bounds(10, 10, 121, 21));
    Edit->SetFocus();
  }
  // The text with the selection in brackets, or a bar at the caret.
  static std::string Shown(const TCustomEdit* edit) {
    const std::string all = edit->Text();
    const size_t from = text::ByteOffsetOfPlace(all, edit->SelStart());
    const size_t to = text::ByteOffsetOfPlace(all, edit->SelStart() + edit->SelLength());
    std::string shown = all.substr(0, from);
    if (from == to) return shown.append("|").append(all, from);
    return shown.append("[").append(all, from, to - from).append("]").append(all, to);
  }
  TEdit* Edit = nullptr;
};

TEST_F(EditTest, TypingInsertsAtTheCaretByCharacter) {
  int changes = 0;
  Edit->OnChange = [&](TObject*) { ++changes; };
  Type(U"h\u00e9\u20ac\U0001F600!");
  EXPECT_EQ(Edit->Text(), "h\u00e9\u20ac\U0001F600!");
  EXPECT_EQ(Edit->SelStart(), 5);
  EXPECT_EQ(changes, 5);
  EXPECT_TRUE(Edit->Modified());
  Press(VK_LEFT);
  Press(VK_LEFT);
  Press(VK_BACK);  // the euro sign goes whole
  EXPECT_EQ(Shown(Edit), "h\u00e9|\U0001F600!");
  Press(VK_DELETE);
  EXPECT_EQ(Shown(Edit), "h\u00e9|!");
  Type(U"\t\x1b");  // control characters type nothing
  EXPECT_EQ(Edit->Text(), "h\u00e9!");
  // OnKeyPress may change or take a character.
  Edit->OnKeyPress = [](TObject*, char& key) { key = key == 'x' ? 0 : key == 'a' ? 'b' : key; };
  Type(U"xa");
  EXPECT_EQ(Shown(Edit), "h\u00e9b|!");
  // Text set in code clears Modified and the undo, and fires OnChange once.
  changes = 0;
  Edit->SetText("new");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(Edit->Modified());
  EXPECT_FALSE(Edit->CanUndo());
}

TEST_F(EditTest, KeysMoveTheCaretAndShiftSelects) {
  struct Case {
    const char* Name;
    std::vector<std::pair<uint16_t, uint32_t>> Keys;
    const char* Expected;
  } cases[] = {
      {"Home", {{VK_HOME, 0}}, "|one two, three"},
      {"Ctrl+Left walks back by words", {{VK_LEFT, ModCtrl}, {VK_LEFT, ModCtrl}}, "one two|, three"},
      {"Ctrl+Right past a word and its spaces", {{VK_HOME, 0}, {VK_RIGHT, ModCtrl}}, "one |two, three"},
      {"Shift+Ctrl+Right selects words", {{VK_HOME, 0}, {VK_RIGHT, ModCtrl | ModShift}, {VK_RIGHT, ModCtrl | ModShift}},
       "[one two], three"},
      {"Shift+Left then Right collapses to the end", {{VK_LEFT, ModShift}, {VK_LEFT, ModShift}, {VK_RIGHT, 0}},
       "one two, three|"},
      {"Left collapses to the start", {{VK_LEFT, ModShift}, {VK_LEFT, ModShift}, {VK_LEFT, 0}}, "one two, thr|ee"},
      {"Shift+Home from the end", {{VK_END, 0}, {VK_HOME, ModShift}}, "[one two, three]"},
      {"Ctrl+Backspace deletes the word before", {{VK_BACK, ModCtrl}}, "one two, |"},
      {"Delete at the end does nothing", {{VK_DELETE, 0}}, "one two, three|"},
      {"Backspace at the start does nothing", {{VK_HOME, 0}, {VK_BACK, 0}}, "|one two, three"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Edit->SetText("one two, three");
    Edit->SetSelStart(14);
    for (auto [key, mods] : c.Keys) Press(key, mods);
    EXPECT_EQ(Shown(Edit), c.Expected);
  }
}

TEST_F(EditTest, TheClipboardCarriesTextBetweenEditsAndUndoTakesItBack) {
  auto* other = Add<TEdit>(Form, Bounds(10, 40, 121, 21));
  Edit->SetText("copy me");
  Press('A', ModCtrl);
  EXPECT_EQ(Shown(Edit), "[copy me]");
  Press('C', ModCtrl);
  EXPECT_EQ(Clipboard()->AsText(), "copy me");
  Press(VK_HOME);
  Press(VK_RIGHT, ModCtrl | ModShift);
  Press('X', ModCtrl);
  EXPECT_EQ(Shown(Edit), "|me");
  EXPECT_EQ(Clipboard()->AsText(), "copy ");
  Press('Z', ModCtrl);
  EXPECT_EQ(Edit->Text(), "copy me");
  Press('Z', ModCtrl);  // undoing the undo
  EXPECT_EQ(Edit->Text(), "me");

  other->SetFocus();
  other->SetText("<>");
  other->SetSelStart(1);
  Press('V', ModCtrl);
  EXPECT_EQ(Shown(other), "<copy |>");
  Clipboard()->SetAsText("first line\nsecond");
  Press(VK_INSERT, ModShift);
  EXPECT_EQ(Shown(other), "<copy first line|>");
  Press(VK_HOME, ModShift);
  Press(VK_DELETE, ModShift);  // Shift+Delete cuts
  EXPECT_EQ(Clipboard()->AsText(), "<copy first line");
  EXPECT_EQ(Shown(other), "|>");
}

TEST_F(EditTest, ReadOnlyMaxLengthCharCaseAndPasswordChar) {
  Edit->SetMaxLength(5);
  Clipboard()->SetAsText("abcdefgh");
  Type(U"12");
  Press('V', ModCtrl);
  EXPECT_EQ(Edit->Text(), "12abc");
  Type(U"z");
  EXPECT_EQ(Edit->Text(), "12abc");
  Edit->SetText("longer than five");  // code may go past the limit
  EXPECT_EQ(Edit->Text(), "longer than five");

  Edit->SetMaxLength(0);
  Edit->SetReadOnly(true);
  Edit->SetText("fixed");
  Edit->SelectAll();
  Type(U"x");
  Press(VK_BACK);
  Press('X', ModCtrl);
  Press('V', ModCtrl);
  EXPECT_EQ(Edit->Text(), "fixed");
  Press('C', ModCtrl);  // copying still works
  EXPECT_EQ(Clipboard()->AsText(), "fixed");

  Edit->SetReadOnly(false);
  Edit->SetCharCase(TEditCharCase::ecUpperCase);
  EXPECT_EQ(Edit->Text(), "FIXED");
  Edit->SetSelStart(5);
  Type(U"ab");
  EXPECT_EQ(Edit->Text(), "FIXEDAB");

  Edit->SetCharCase(TEditCharCase::ecNormal);
  Edit->SetPasswordChar('*');
  Edit->SelectAll();
  Press('C', ModCtrl);
  Press('X', ModCtrl);
  EXPECT_EQ(Clipboard()->AsText(), "fixed");  // a password never reaches the clipboard
  EXPECT_EQ(Edit->Text(), "FIXEDAB");
}

TEST_F(EditTest, TheMouseSelectsByDragAndWordsByDoubleClick) {
  Edit->SetText("alpha beta gamma");
  auto x = [&](int place) {  // the client x of the place between two characters
    TBitmap b;
    return 1 + b.Canvas()->TextWidth(Edit->Text().substr(0, size_t(place)));
  };
  Down(Edit, x(6), 8);
  Move(Edit, x(10), 8);
  Up(Edit, x(10), 8);
  EXPECT_EQ(Shown(Edit), "alpha [beta] gamma");
  Click(Edit, x(1), 8);
  EXPECT_EQ(Shown(Edit), "a|lpha beta gamma");
  Down(Edit, x(13), 8, backend::MouseButton::Left, ModShift);
  Up(Edit, x(13), 8, backend::MouseButton::Left, ModShift);
  EXPECT_EQ(Shown(Edit), "a[lpha beta ga]mma");
  Wait(1000);
  Click(Edit, x(12), 8);
  Click(Edit, x(12), 8);
  EXPECT_EQ(Shown(Edit), "alpha beta [gamma]");
}

TEST_F(EditTest, TabSelectsAllAndTheCaretStaysInView) {
  auto* next = Add<TEdit>(Form, Bounds(10, 40, 60, 21));
  next->SetText("selected on entry");
  Press(VK_TAB);
  ASSERT_EQ(Form->ActiveControl(), next);
  EXPECT_EQ(Shown(next), "[selected on entry]");
  Press(VK_END);
  // The caret at the end of the long text is drawn inside the box.
  auto caretColumn = [&] {
    auto px = Pixels(next);
    for (int x = next->Width() - 3; x >= 2; --x)
      if (px.At(x, 10) == ColorToRGB(clWindowText)) return x;
    return -1;
  };
  EXPECT_GT(caretColumn(), next->Width() / 2);
  Press(VK_HOME);
  EXPECT_EQ(Pixels(next).At(3, 10), ColorToRGB(clWindowText));  // back at the left edge
}

TEST_F(EditTest, LooksSunkenInTheWindowColourAndSizesToItsFont) {
  EXPECT_EQ(Edit->Height(), 21);
  Edit->SetText("Text");
  Form->SetActiveControl(nullptr);
  auto px = Pixels(Edit);
  EXPECT_EQ(px.At(0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(px.At(1, 1), ColorToRGB(clWindowFrame));  // the inner dark edge
  EXPECT_EQ(px.At(Edit->Width() - 1, Edit->Height() - 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(px.At(100, 10), ColorToRGB(clWindow));
  EXPECT_FALSE(px.InkBounds(Rect(2, 2, 40, 19), clWindow).IsEmpty());
  Edit->SetBorderStyle(TBorderStyle::bsNone);
  EXPECT_EQ(Edit->Height(), 15);
}

}  // namespace

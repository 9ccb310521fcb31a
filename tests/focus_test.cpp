// Keyboard focus on the headless desktop: tab lists and their places, Tab and Shift+Tab through
// nested containers with the enter and exit events on the way, the dialog keys a control can
// keep from its form, the focus of a form that gives up the activation and takes it back, and
// the focus leaving a control that hides, is disabled or goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/FormFixture.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormFile.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

std::vector<std::string>* gLog = nullptr;

// A focusable control that records its enter, exit and keys, and asks for the dialog codes it
// is given.
class TKeyProbe : public TCustomControl {
  VCL_CLASS(TKeyProbe, TCustomControl)
 public:
  explicit TKeyProbe(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
  intptr_t DialogCodes = 0;
  uint16_t SpecialKey = 0;  // answered to CM_WANTSPECIALKEY

  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_GETDLGCODE) {
      m.Result = DialogCodes;
      return;
    }
    if (m.Msg == CM_WANTSPECIALKEY && m.WParam == SpecialKey) {
      m.Result = 1;
      return;
    }
    TCustomControl::Dispatch(m);
  }

 protected:
  void DoEnter() override {
    Note("enter " + Name());
    TCustomControl::DoEnter();
  }
  void DoExit() override {
    Note("exit " + Name());
    TCustomControl::DoExit();
  }
  void KeyDown(uint16_t& key, TShiftState) override { Note(Name() + " key " + std::to_string(key)); }
  void KeyPress(char& key) override { Note(Name() + " char " + std::string(1, key)); }

 private:
  static void Note(const std::string& line) {
    if (gLog) gLog->push_back(line);
  }
};
VCL_CLASS_INFO(TKeyProbe) {
  b.Publish("TabOrder");
  b.Publish("TabStop").Default(true);
}

class FocusTest : public vcl::test::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    gLog = &Log;
  }
  void TearDown() override {
    gLog = nullptr;
    FormTest::TearDown();
  }
  TKeyProbe* Probe(TWinControl* parent, const char* name, int top) {
    auto* probe = Add<TKeyProbe>(parent, Bounds(10, top, 40, 20));
    probe->SetName(name);
    return probe;
  }
  std::vector<std::string> Log;
};

std::vector<std::string> Names(const std::vector<TWinControl*>& controls) {
  std::vector<std::string> names;
  for (const TWinControl* c : controls) names.push_back(c->Name());
  return names;
}

TEST_F(FocusTest, SettingATabOrderMovesTheOthersAlongWithinTheParent) {
  TKeyProbe* a = Probe(Form, "A", 0);
  TKeyProbe* b = Probe(Form, "B", 30);
  TKeyProbe* c = Probe(Form, "C", 60);
  auto order = [&] {
    std::vector<TWinControl*> list;
    Form->GetTabOrderList(list);
    return Names(list);
  };
  EXPECT_EQ(order(), (std::vector<std::string>{"A", "B", "C"}));
  struct Case {
    TKeyProbe* Control;
    int32_t Value;
    std::vector<std::string> Order;
  } cases[] = {
      {c, 0, {"C", "A", "B"}},
      {c, 99, {"A", "B", "C"}},  // kept within the list
      {b, -5, {"B", "A", "C"}},
      {a, 1, {"B", "A", "C"}},   // where it is already
  };
  for (const Case& k : cases) {
    k.Control->SetTabOrder(k.Value);
    EXPECT_EQ(order(), k.Order) << k.Control->Name() << " to " << k.Value;
  }
  EXPECT_EQ(c->TabOrder(), 2);
  b->Free();
  EXPECT_EQ(a->TabOrder(), 0);
  EXPECT_EQ(c->TabOrder(), 1);
  c->SetParent(nullptr);
  EXPECT_EQ(c->TabOrder(), -1);
  c->Free();
}

// The path A, then the panel's B1 and B2 and the inner panel's B3, then C; a control without
// TabStop and a disabled one are passed over, and the search wraps around.
TEST_F(FocusTest, TabAndShiftTabWalkNestedContainersWithEnterAndExitOnTheWay) {
  TKeyProbe* a = Probe(Form, "A", 0);
  auto* outer = Add<TPanel>(Form, Bounds(60, 0, 200, 150));
  outer->SetName("Outer");
  TKeyProbe* b1 = Probe(outer, "B1", 0);
  Probe(outer, "NoStop", 25)->SetTabStop(false);
  Probe(outer, "Off", 50)->SetEnabled(false);
  TKeyProbe* b2 = Probe(outer, "B2", 75);
  auto* inner = Add<TPanel>(outer, Bounds(60, 0, 100, 100));
  inner->SetName("Inner");
  Probe(inner, "B3", 0);
  Probe(Form, "C", 160);
  for (TPanel* p : {outer, inner}) p->OnEnter = [this](TObject* s) { Log.push_back("enter " + static_cast<TComponent*>(s)->Name()); };
  for (TPanel* p : {outer, inner}) p->OnExit = [this](TObject* s) { Log.push_back("exit " + static_cast<TComponent*>(s)->Name()); };
  b1->SetFocus();
  EXPECT_EQ(Log, (std::vector<std::string>{"enter Outer", "enter B1"}));
  a->SetFocus();
  Log.clear();
  for (int i = 0; i < 5; ++i) Press(VK_TAB);
  EXPECT_EQ(Log, (std::vector<std::string>{"exit A", "enter Outer", "enter B1", "exit B1", "enter B2", "exit B2",
                                           "enter Inner", "enter B3", "exit B3", "exit Inner", "exit Outer", "enter C",
                                           "exit C", "enter A"}));
  Log.clear();
  Press(VK_TAB, backend::ModShift);
  EXPECT_EQ(Form->ActiveControl()->Name(), "C");
  Press(VK_TAB, backend::ModShift);
  EXPECT_EQ(Form->ActiveControl()->Name(), "B3");
  EXPECT_TRUE(Form->ActiveControl()->Focused());
  EXPECT_FALSE(b2->Focused());
  // Arrows move among the controls of the focused one's parent, tab stops or not.
  b1->SetFocus();
  Press(VK_DOWN);
  EXPECT_EQ(Form->ActiveControl()->Name(), "NoStop");
  Press(VK_UP);
  EXPECT_EQ(Form->ActiveControl(), b1);
}

// Tab, the arrows, Return and Esc go to the form unless the focused control asks for them;
// characters are accelerators first unless it takes characters.
TEST_F(FocusTest, TheFocusedControlKeepsTheDialogKeysItAsksFor) {
  TKeyProbe* probe = Probe(Form, "P", 0);
  Probe(Form, "Q", 30);
  auto* ok = Add<TButton>(Form, Bounds(100, 100, 75, 25));
  ok->SetDefault(true);
  ok->SetCaption("&Go");
  int clicks = 0;
  ok->OnClick = [&](TObject*) { ++clicks; };
  struct Case {
    const char* Name;
    intptr_t Codes;
    uint16_t Special;
    uint32_t Key;  // a key down, or a character when Char is set
    char Char;
    uint32_t Modifiers;
    std::vector<std::string> Log;  // what P hears
    const char* FocusAfter;
    int Clicks;
  } cases[] = {
      {"Tab moves on", 0, 0, VK_TAB, 0, 0, {"exit P"}, "Q", 0},
      {"Tab kept by its code", DLGC_WANTTAB, 0, VK_TAB, 0, 0, {"P key 9"}, "P", 0},
      {"Down moves on", 0, 0, VK_DOWN, 0, 0, {"exit P"}, "Q", 0},
      {"Down kept by its code", DLGC_WANTARROWS, 0, VK_DOWN, 0, 0, {"P key 40"}, "P", 0},
      {"Return clicks the Default button", 0, 0, VK_RETURN, 0, 0, {}, "P", 1},
      {"Return kept by its code", DLGC_WANTALLKEYS, 0, VK_RETURN, 0, 0, {"P key 13"}, "P", 0},
      {"Return kept by the special-key answer", 0, VK_RETURN, VK_RETURN, 0, 0, {"P key 13"}, "P", 0},
      {"a letter is an accelerator", 0, 0, 0, 'g', 0, {}, "P", 1},
      {"a letter kept by a control that takes characters", DLGC_WANTCHARS, 0, 0, 'g', 0, {"P char g"}, "P", 0},
      {"Alt makes it an accelerator again", DLGC_WANTCHARS, 0, 0, 'g', backend::ModAlt, {}, "P", 1},
      {"another letter reaches the control", 0, 0, 0, 'x', 0, {"P char x"}, "P", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    probe->SetFocus();
    probe->DialogCodes = c.Codes;
    probe->SpecialKey = c.Special;
    Log.clear();
    clicks = 0;
    if (c.Char) {
      Desktop->TypeChar(uint32_t(c.Char), c.Modifiers);
      Application->ProcessMessages();
    } else {
      Desktop->KeyDown(c.Key);
      Application->ProcessMessages();
    }
    std::vector<std::string> heard;
    for (const std::string& line : Log)
      if (line.rfind("enter", 0) != 0) heard.push_back(line);
    EXPECT_EQ(heard, c.Log);
    EXPECT_EQ(Form->ActiveControl()->Name(), c.FocusAfter);
    EXPECT_EQ(clicks, c.Clicks);
  }
}

// A desktop types a character with some keys; a key the form took types nothing, the
// others type for the focused control.
TEST_F(FocusTest, AKeyTheFormTookTypesNothing) {
  Probe(Form, "P", 0)->SetFocus();
  Probe(Form, "Q", 30);
  auto typed = [&](uint32_t key, char32_t character) {
    Log.clear();
    Desktop->KeyDown(key);
    Desktop->TypeChar(character);
    Desktop->KeyUp(key);
    Application->ProcessMessages();
    return Log;
  };
  EXPECT_EQ(typed(VK_TAB, '\t'), (std::vector<std::string>{"exit P", "enter Q"}));
  EXPECT_EQ(typed('X', 'x'), (std::vector<std::string>{"Q key 88", "Q char x"}));
}

// Going to another form and back neither exits nor enters the control: the focus waits on it.
TEST_F(FocusTest, AFormActiveAgainGivesTheFocusBackToItsControl) {
  Probe(Form, "A", 0);
  TKeyProbe* b = Probe(Form, "B", 30);
  auto* button = Add<TButton>(Form, Bounds(100, 100, 75, 25));
  std::vector<std::string> activity;
  Form->OnActivate = [&](TObject*) { activity.push_back("main on"); };
  Form->OnDeactivate = [&](TObject*) { activity.push_back("main off"); };
  auto* other = new TForm(nullptr);
  other->SetBounds(450, 100, 200, 100);
  TKeyProbe* first = Probe(other, "First", 0);
  b->SetFocus();
  Log.clear();
  other->Show();
  EXPECT_TRUE(other->Active());
  EXPECT_FALSE(Form->Active());
  EXPECT_EQ(other->ActiveControl(), first);  // a form shown focuses its first control in tab order
  EXPECT_TRUE(first->Focused());
  EXPECT_FALSE(b->Focused());
  other->Hide();
  EXPECT_TRUE(Form->Active());
  EXPECT_TRUE(b->Focused());
  EXPECT_EQ(Log, (std::vector<std::string>{"enter First"}));
  EXPECT_EQ(activity, (std::vector<std::string>{"main off", "main on"}));
  // The focused button shows the dotted rectangle only while its form is active.
  button->SetFocus();
  auto dotted = [&] {
    auto px = Pixels(button);
    return (px.At(4, 10) == ColorToRGB(clBtnFace)) != (px.At(4, 11) == ColorToRGB(clBtnFace));
  };
  EXPECT_TRUE(dotted());
  other->Show();
  EXPECT_FALSE(dotted());
  other->Hide();
  EXPECT_TRUE(dotted());
  other->Free();
  Form->OnActivate = nullptr;
  Form->OnDeactivate = nullptr;
}

TEST_F(FocusTest, TheFocusLeavesAControlThatHidesIsDisabledOrGoes) {
  auto* panel = Add<TPanel>(Form, Bounds(60, 0, 200, 150));
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    TKeyProbe* probe = Probe(panel, "P", 0);
    probe->SetFocus();
    ASSERT_TRUE(probe->Focused());
    Log.clear();
    if (step == 0) probe->Hide();
    if (step == 1) probe->SetEnabled(false);
    if (step == 2) probe->Free();
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    EXPECT_TRUE(Form->Focused());
    if (step < 2) {
      EXPECT_EQ(Log, std::vector<std::string>{"exit P"});
      probe->Free();
    } else {
      EXPECT_TRUE(Log.empty());  // a control that goes hears nothing more
    }
  }
  // A control of another form, or one that cannot take the focus, cannot be the active one.
  auto* other = new TForm(nullptr);
  TKeyProbe* stranger = Probe(other, "S", 0);
  EXPECT_THROW(Form->SetActiveControl(stranger), EInvalidOperation);
  TKeyProbe* hidden = Probe(Form, "H", 0);
  hidden->Hide();
  EXPECT_THROW(Form->SetActiveControl(hidden), EInvalidOperation);
  other->Free();
}

// An exit handler that moves the focus elsewhere ends the move it interrupts: the control
// that was to get the focus is never entered.
TEST_F(FocusTest, AnExitHandlerThatMovesTheFocusEndsTheMoveItInterrupts) {
  TKeyProbe* a = Probe(Form, "A", 0);
  Probe(Form, "B", 30);
  TKeyProbe* c = Probe(Form, "C", 60);
  a->SetFocus();
  bool once = true;
  a->OnExit = [&](TObject*) {
    if (std::exchange(once, false)) c->SetFocus();
  };
  Log.clear();
  Press(VK_TAB);  // towards B
  EXPECT_EQ(Form->ActiveControl(), c);
  EXPECT_TRUE(c->Focused());
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "enter B"), 0) << ::testing::PrintToString(Log);
}

// The focus scrolls the form to a control out of its view, inside a panel as much as on it.
TEST_F(FocusTest, FocusingAControlScrollsItIntoView) {
  auto* panel = Add<TPanel>(Form, Bounds(0, 0, 200, 600));
  TKeyProbe* deep = Probe(panel, "Deep", 500);
  TKeyProbe* top = Probe(Form, "Top", 5);
  deep->SetFocus();
  const TPoint seen = Form->ScreenToClient(deep->ClientToScreen({0, 0}));
  EXPECT_GE(seen.Y, 0);
  EXPECT_LE(seen.Y + deep->Height(), Form->ClientHeight());
  EXPECT_GT(Form->VertScrollBar()->Position(), 0);
  top->SetFocus();  // scrolled back just far enough
  EXPECT_EQ(Form->ScreenToClient(top->ClientToScreen({0, 0})).Y, 0);
  EXPECT_EQ(Form->VertScrollBar()->Position(), 5);
}

// Places read from a form file come in any order and the active control is a reference; the
// file writes back as it came.
TEST_F(FocusTest, TabOrderAndActiveControlComeFromTheFormFile) {
  RegisterClass(TKeyProbe::StaticClass());
  const std::string text = R"(object FocusForm: TForm
  Left = 100
  Top = 100
  Width = 320
  Height = 240
  ActiveControl = Second
  Caption = 'Focus'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Third: TKeyProbe
    Left = 8
    Top = 8
    Width = 40
    Height = 20
    TabOrder = 2
  end
  object First: TKeyProbe
    Left = 8
    Top = 40
    Width = 40
    Height = 20
    TabOrder = 0
  end
  object Second: TKeyProbe
    Left = 8
    Top = 72
    Width = 40
    Height = 20
    TabOrder = 1
  end
end
)";
  auto* form = static_cast<TForm*>(ReadComponent(ParseFormText(text)));
  std::vector<TWinControl*> list;
  form->GetTabOrderList(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"First", "Second", "Third"}));
  EXPECT_EQ(form->ActiveControl()->Name(), "Second");
  form->Show();
  EXPECT_TRUE(form->ActiveControl()->Focused());
  Press(VK_TAB);
  EXPECT_EQ(form->ActiveControl()->Name(), "Third");
  form->ActiveControl()->SetTabOrder(1);
  form->FindComponent("Second")->Free();
  // Third has moved up: the file now says so.
  std::string written = ComponentToText(form);
  EXPECT_NE(written.find("ActiveControl = Third"), std::string::npos) << written;
  form->Free();
  form = static_cast<TForm*>(ReadComponent(ParseFormText(text)));
  EXPECT_EQ(ComponentToText(form), text);
  form->Free();
}

}  // namespace

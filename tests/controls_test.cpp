// Controls on a form driven by injected input and the virtual clock: routing, capture,
// enter and leave, timers, double clicks, painting and window attributes.
#include <gtest/gtest.h>

#include "support/DesktopFixture.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

// A graphic control that paints itself in one colour and records what reaches it.
class TProbe : public TGraphicControl {
  VCL_CLASS(TProbe, TGraphicControl)
 public:
  TProbe(TWinControl* parent, const char* name, TColor color, TRect bounds) : TGraphicControl(parent) {
    SetName(name);
    FColorToPaint = color;
    SetBoundsRect(bounds);
    SetParent(parent);
    OnClick = [this](TObject*) { Log.push_back("click"); };
    OnDblClick = [this](TObject*) { Log.push_back("dblclick"); };
  }
  std::vector<std::string> Log;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(FColorToPaint);
    Canvas()->FillRect(Rect(-50, -50, Width() + 50, Height() + 50));  // clipped to the control
  }
  void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
    Log.push_back("down " + std::to_string(x) + "," + std::to_string(y) + (s.Contains(TShiftStateItem::ssDouble) ? " double" : ""));
    TGraphicControl::MouseDown(b, s, x, y);
  }
  void MouseMove(TShiftState, int x, int y) override { Log.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
  void MouseUp(TMouseButton, TShiftState, int x, int y) override { Log.push_back("up " + std::to_string(x) + "," + std::to_string(y)); }
  void Dispatch(TMessage& m) override {
    if (m.Msg == CM_MOUSEENTER) Log.push_back("enter");
    if (m.Msg == CM_MOUSELEAVE) Log.push_back("leave");
    TGraphicControl::Dispatch(m);
  }

 private:
  TColor FColorToPaint;
};
VCL_CLASS_INFO(TProbe) {}

class TPanelProbe : public TCustomControl {
  VCL_CLASS(TPanelProbe, TCustomControl)
 public:
  explicit TPanelProbe(TComponent* owner) : TCustomControl(owner) {}
};
VCL_CLASS_INFO(TPanelProbe) {}

class ControlsTest : public vcl::test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 300, 200);
    Form->SetColor(clWhite);
    Panel = new TPanelProbe(Form);
    Panel->SetBounds(150, 20, 100, 100);
    Panel->SetColor(clYellow);
    Panel->SetParent(Form);
    A = new TProbe(Form, "A", clRed, Rect(10, 10, 60, 60));
    B = new TProbe(Form, "B", clBlue, Rect(40, 40, 90, 90));  // above A where they overlap
    C = new TProbe(Panel, "C", clLime, Rect(80, 80, 140, 140));  // reaches out of the panel
    Form->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    Form->Free();
    DesktopTest::TearDown();
  }
  TForm* Form = nullptr;
  TPanelProbe* Panel = nullptr;
  TProbe *A = nullptr, *B = nullptr, *C = nullptr;
};

TEST_F(ControlsTest, PressDragOutsideAndReleaseStayWithTheCapturingControl) {
  Down(A, 5, 5);
  Move(A, 150, 5);   // far outside, over the panel
  Up(A, 150, 5);
  // The captured control hears that the cursor left it, but keeps the mouse; no click.
  std::vector<std::string> expected = {"move 5,5", "enter", "down 5,5", "move 150,5", "leave", "up 150,5"};
  EXPECT_EQ(A->Log, expected);
  EXPECT_EQ(GetCaptureControl(), nullptr);
  A->Log.clear();
  Wait(600);
  Click(A, 5, 5);
  EXPECT_EQ(A->Log, (std::vector<std::string>{"move 5,5", "enter", "down 5,5", "click", "up 5,5"}));
}

TEST_F(ControlsTest, TheTopmostControlTakesThePointAndEnterLeaveFollowTheCursor) {
  Move(Form, 45, 45);  // A and B overlap here; B is above
  Move(Form, 15, 15);  // only A
  Move(Form, 280, 190);  // bare form
  EXPECT_EQ(B->Log, (std::vector<std::string>{"move 5,5", "enter", "leave"}));
  EXPECT_EQ(A->Log, (std::vector<std::string>{"move 5,5", "enter", "leave"}));
}

TEST_F(ControlsTest, TwoQuickPressesAreADoubleClick) {
  Click(A, 5, 5);
  Wait(100);
  Click(A, 6, 6);
  Wait(600);
  Click(A, 6, 6);
  std::vector<std::string> presses;
  for (auto& s : A->Log)
    if (s.rfind("down", 0) == 0 || s == "dblclick") presses.push_back(s);
  EXPECT_EQ(presses, (std::vector<std::string>{"down 5,5", "dblclick", "down 6,6 double", "down 6,6"}));
}

TEST_F(ControlsTest, TimersFireAtTheirTimesOfTheVirtualClock) {
  std::vector<uint64_t> ticks;
  HWND window = AllocateHWnd([&](TMessage& m) {
    if (m.Msg == WM_TIMER) ticks.push_back(backend::CurrentDesktop().NowMs());
  });
  uint64_t start = backend::CurrentDesktop().NowMs();
  SetTimer(window, 1, 100);
  Wait(500);
  ASSERT_EQ(ticks.size(), 5u);
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - start, 100 * (i + 1));
  KillTimer(window, 1);
  Wait(300);
  EXPECT_EQ(ticks.size(), 5u);
  DeallocateHWnd(window);
}

TEST_F(ControlsTest, SnapshotShowsZOrderAndClipping) {
  EXPECT_EQ(ColorAt(Form, 20, 20), clRed);
  EXPECT_EQ(ColorAt(Form, 45, 45), clBlue);  // B above A
  EXPECT_EQ(ColorAt(Form, 5, 5), clWhite);
  EXPECT_EQ(ColorAt(Panel, 90, 90), clLime);
  EXPECT_EQ(ColorAt(Panel, 5, 5), clYellow);
  EXPECT_EQ(ColorAt(Form, 150 + 100 + 5, 20 + 90), clWhite);  // C is clipped to the panel
  A->BringToFront();
  EXPECT_EQ(ColorAt(Form, 45, 45), clRed);
}

// A move repaints the control's old and new places and nothing else, whether the control
// paints on its parent or has a window of its own; a hidden control's move repaints nothing.
// The farthest probe keeps the form's scroll ranges, whose change would repaint it all.
TEST_F(ControlsTest, AMoveRepaintsTheOldAndTheNewPlaceAlone) {
  new TProbe(Form, "Far", clGray, Rect(255, 125, 275, 145));
  auto* hidden = new TProbe(Form, "Hidden", clGreen, Rect(100, 130, 120, 150));
  hidden->SetVisible(false);
  ASSERT_EQ(ColorAt(Form, 20, 20), clRed);
  TControlCanvas canvas(Form);
  canvas.Brush()->SetColor(clBlack);
  canvas.FillRect(Form->ClientRect());
  A->SetBounds(10, 65, 50, 50);
  Panel->SetLeft(165);
  hidden->SetLeft(105);
  EXPECT_EQ(ColorAt(Form, 20, 20), clWhite);   // A's old place shows the form again
  EXPECT_EQ(ColorAt(Form, 45, 45), clBlue);    // and B where it overlaps it
  EXPECT_EQ(ColorAt(Form, 70, 70), clBlack);   // B outside it is not painted again
  EXPECT_EQ(ColorAt(Form, 20, 100), clRed);    // A's new place
  EXPECT_EQ(ColorAt(Form, 155, 25), clWhite);  // the panel's old place
  EXPECT_EQ(ColorAt(Form, 255, 25), clYellow); // and its new one
  EXPECT_EQ(ColorAt(Form, 110, 140), clBlack); // the hidden control's places
  EXPECT_EQ(ColorAt(Form, 100, 5), clBlack);   // elsewhere
}

TEST_F(ControlsTest, WindowRegionAndColourKeyShowWhatIsBelow) {
  auto* top = new TForm(nullptr);
  top->SetBorderStyle(TFormBorderStyle::bsNone);
  top->SetBounds(100, 100, 100, 100);
  top->SetColor(clPurple);
  new TProbe(top, "Key", clFuchsia, Rect(0, 0, 20, 20));
  top->Show();
  SetWindowRgn(top->Handle(), CreateRectRgn(0, 0, 50, 100), true);
  SetWindowLong(top->Handle(), GWL_EXSTYLE, GetWindowLong(top->Handle(), GWL_EXSTYLE) | int32_t(WS_EX_LAYERED));
  ASSERT_TRUE(SetLayeredWindowAttributes(top->Handle(), clFuchsia, 255, LWA_COLORKEY));
  raster::Surface shot = Snapshot(top);
  auto at = [&](int x, int y) { return TColor(raster::PixelToRgb(raster::GetPixel(shot, x, y))); };
  EXPECT_EQ(at(30, 30), clPurple);                  // inside the region
  EXPECT_EQ(at(10, 10), ColorToRGB(clActiveCaption));  // keyed out: the caption of the form below
  EXPECT_NE(at(70, 30), clPurple);                  // outside the region
  // Clicks outside the region reach the window below.
  EXPECT_EQ(WindowFromPoint({100 + 70, 100 + 30}), Form->Handle());
  EXPECT_EQ(WindowFromPoint({100 + 30, 100 + 30}), top->Handle());
  top->Free();
}

class TScrollBox : public TScrollingWinControl {
  VCL_CLASS(TScrollBox, TScrollingWinControl)
 public:
  using TScrollingWinControl::TScrollingWinControl;
};
VCL_CLASS_INFO(TScrollBox) {}

TEST_F(ControlsTest, ScrollBarsFollowTheChildrenAndScrollThem) {
  auto* box = new TScrollBox(Form);
  box->SetBounds(10, 100, 100, 60);
  box->SetParent(Form);
  auto* tall = new TProbe(box, "Tall", clRed, Rect(0, 0, 50, 150));
  ASSERT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
  EXPECT_FALSE(box->HorzScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(box->ClientWidth(), 100 - 16);
  TPoint bar = box->ClientToScreen({box->ClientWidth() + 8, 30});
  TMessage hit{WM_NCHITTEST, 0, MakeLParam(bar.X, bar.Y), 0};
  box->Dispatch(hit);
  EXPECT_EQ(hit.Result, HTVSCROLL);
  Click(box, box->ClientWidth() + 8, 60 - 4);  // the down arrow
  EXPECT_EQ(box->VertScrollBar()->Position(), 8);
  EXPECT_EQ(tall->Top(), -8);
  box->VertScrollBar()->SetPosition(1000);  // clamped to the range
  EXPECT_EQ(box->VertScrollBar()->Position(), 150 - 60);
  EXPECT_EQ(tall->Top(), -90);
}

// The ranges followed move by move equal a count over all children after every step, while
// children draw back, share the farthest edge on one axis, hide and show again, and go over
// to another scrolling control and back.
TEST_F(ControlsTest, ScrollRangesFollowedMoveByMoveEqualAFullCount) {
  auto* box = new TScrollBox(Form);
  box->SetBounds(10, 100, 100, 60);
  box->SetParent(Form);
  auto* other = new TScrollBox(Form);
  other->SetBounds(120, 100, 100, 60);
  other->SetParent(Form);
  std::vector<TProbe*> children;
  for (int i = 0; i < 6; ++i) children.push_back(new TProbe(box, "", clRed, Bounds(0, 30 * i, 80, 25)));
  uint32_t seed = 7;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int step = 0; step < 300; ++step) {
    TProbe* c = children[next(6)];
    switch (next(5)) {
      case 0: c->SetTop(int(next(200)) - 20); break;
      case 1: c->SetWidth(next(3) ? 80 : int(next(120))); break;  // mostly the shared right edge
      case 2: c->SetVisible(!c->Visible()); break;
      case 3: c->SetBounds(c->Left(), c->Top() - int(next(40)), c->Width(), int(next(50))); break;
      default: c->SetParent(c->Parent() == box ? other : box); break;
    }
    for (TScrollBox* b : {box, other}) {
      // Counted here over the children as they stand, so that what the follow-up got wrong
      // in one step shows in a later one too.
      int32_t right = 0, bottom = 0;
      for (int i = 0; i < b->ControlCount(); ++i)
        if (const TControl* k = b->Controls(i); k->Visible()) {
          right = std::max(right, k->Left() + k->Width());
          bottom = std::max(bottom, k->Top() + k->Height());
        }
      ASSERT_EQ(b->HorzScrollBar()->Range(), right) << "step " << step;
      ASSERT_EQ(b->VertScrollBar()->Range(), bottom) << "step " << step;
      if (step % 7) continue;
      b->UpdateScrollRanges();
      ASSERT_EQ(b->HorzScrollBar()->Range(), right) << "step " << step;
      ASSERT_EQ(b->VertScrollBar()->Range(), bottom) << "step " << step;
    }
  }
}

TEST_F(ControlsTest, ControlsFollowTheirActionAndTakeTheirNameAsCaption) {
  EXPECT_EQ(A->Caption(), "A");  // csSetCaption: a new control shows its name
  auto* action = new TBasicAction(Form);
  int executed = 0;
  action->OnExecute = [&](TObject*) { ++executed; };
  action->SetCaption("Run");
  action->SetHint("Runs it");
  A->SetAction(action);
  EXPECT_EQ(A->Caption(), "Run");
  EXPECT_EQ(A->Hint(), "Runs it");
  A->OnClick = nullptr;
  Click(A, 5, 5);
  EXPECT_EQ(executed, 1);
  action->SetEnabled(false);
  EXPECT_FALSE(A->Enabled());
  action->Free();
  EXPECT_EQ(A->Action(), nullptr);
}

TEST_F(ControlsTest, NotificationsFollowOwnershipWhenAFormIsFreed) {
  auto* form = new TForm(nullptr);
  auto* menu = new TPopupMenu(form);
  auto* probe = new TProbe(form, "P", clRed, Rect(0, 0, 10, 10));
  probe->SetPopupMenu(menu);
  menu->Free();
  EXPECT_EQ(probe->PopupMenu(), nullptr);
  form->Show();
  form->Free();  // the sanitizers check the rest
}

// Owners tell these classes only of what they point at; a reference to another component of
// the same owner still goes with that component.
TEST_F(ControlsTest, ReferencesToComponentsOfTheSameOwnerGoWithThem) {
  auto* form = new TForm(nullptr);
  auto* label = new TLabel(form);
  auto* button = new TButton(form);
  label->SetFocusControl(button);
  auto* images = new TImageList(form);
  auto* mainMenu = new TMainMenu(form);
  mainMenu->SetImages(images);
  form->SetMenu(mainMenu);
  auto* item = new TMenuItem(form);
  auto* action = new TBasicAction(form);
  item->SetAction(action);
  item->SetSubMenuImages(images);
  for (int i = 0; i < 3; ++i) new TLabel(form);  // later inserts leave the references alone
  EXPECT_EQ(label->FocusControl(), button);
  button->Free();
  EXPECT_EQ(label->FocusControl(), nullptr);
  action->Free();
  EXPECT_EQ(item->Action(), nullptr);
  images->Free();
  EXPECT_EQ(mainMenu->Images(), nullptr);
  EXPECT_EQ(item->SubMenuImages(), nullptr);
  mainMenu->Free();
  EXPECT_EQ(form->Menu(), nullptr);
  form->Free();
}

// ---------------------------------------------------------------------------------------
// Drags, dock drags and context menus

std::string Name(TObject* object) {
  auto* component = dynamic_cast<TComponent*>(object);
  return component ? component->Name() : "nil";
}

struct DragCase {
  bool accept;    // the panel takes the drag
  bool onPanel;   // the release is over the panel (else over the form)
  std::vector<std::string> expected;
  friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.accept << c.onPanel; }
};

class DragTest : public ControlsTest, public ::testing::WithParamInterface<DragCase> {};

// An automatic drag starts at the press, asks each control it passes over, drops on an
// accepting one at the release and tells the source last; the press makes no click.
TEST_P(DragTest, AnAutomaticDragAsksTheTargetsAndDropsOnOneThatAccepts) {
  std::vector<std::string> log;
  Panel->SetName("Panel");
  A->Log.clear();
  A->SetDragMode(TDragMode::dmAutomatic);
  A->OnStartDrag = [&](TObject* sender, TDragObject*&) { log.push_back("start " + Name(sender)); };
  A->OnEndDrag = [&](TObject*, TObject* target, int x, int y) {
    log.push_back("end " + Name(target) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  Panel->OnDragOver = [&](TObject*, TObject* source, int x, int y, TDragState state, bool& accept) {
    log.push_back(GetEnumName(EnumTypeInfo<TDragState>(), int(state)) + " " + Name(source) + " " +
                  std::to_string(x) + "," + std::to_string(y));
    accept = GetParam().accept;
  };
  Panel->OnDragDrop = [&](TObject*, TObject* source, int x, int y) {
    log.push_back("drop " + Name(source) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  Down(A, 5, 5);
  EXPECT_TRUE(A->Dragging());
  Move(Panel, 10, 10);
  Move(Panel, 20, 20);
  EXPECT_EQ(Screen->Cursor(), GetParam().accept ? crDrag : crNoDrop);
  if (!GetParam().onPanel) Move(Form, 5, 150);
  Up(GetParam().onPanel ? static_cast<TControl*>(Panel) : Form, GetParam().onPanel ? 20 : 5, GetParam().onPanel ? 20 : 150);
  EXPECT_FALSE(A->Dragging());
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_EQ(log, GetParam().expected);
  for (const std::string& entry : A->Log)  // the drag took the press, its moves and the release
    EXPECT_TRUE(entry == "enter" || entry == "leave" || entry == "move 5,5") << entry;
}

// A is at (10, 10) on the form, the panel's client area at (150, 20): the form's (5, 150)
// is A's (-5, 140), the panel's (20, 20) A's (160, 30).
INSTANTIATE_TEST_SUITE_P(
    Drops, DragTest,
    ::testing::Values(
        DragCase{true, true,
                 {"start A", "dsDragEnter A 10,10", "dsDragMove A 20,20", "drop A 20,20", "end Panel 20,20"}},
        DragCase{false, true, {"start A", "dsDragEnter A 10,10", "dsDragMove A 20,20", "dsDragLeave A 20,20", "end nil 160,30"}},
        DragCase{true, false, {"start A", "dsDragEnter A 10,10", "dsDragMove A 20,20", "dsDragLeave A -145,130", "end nil -5,140"}}));

// A dock drag ends on the dock site under the mouse, which takes the control as its child
// at the drop point; a site that refuses leaves it where it was.
TEST_F(ControlsTest, ADockDragMovesTheControlIntoTheSiteThatTakesIt) {
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept);
    std::vector<std::string> log;
    Panel->SetName("Panel");
    Panel->SetDockSite(true);
    A->SetDragKind(TDragKind::dkDock);
    A->OnStartDock = [&](TObject*, TDragDockObject*& object) { log.push_back(object ? "given" : "start"); };
    A->OnEndDock = [&](TObject*, TObject* target, int x, int y) {
      log.push_back("end " + Name(target) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    Panel->OnDockOver = [&](TObject*, TDragDockObject* source, int, int, TDragState state, bool& ok) {
      if (state == TDragState::dsDragEnter) log.push_back("over " + Name(source->Control()));
      ok = accept;
    };
    Panel->OnDockDrop = [&](TObject*, TDragDockObject* source, int x, int y) {
      log.push_back("dock " + Name(source->Control()) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    A->BeginDrag(false);
    Move(A, 6, 6);  // within the threshold: nothing is asked yet
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    Move(Panel, 30, 40);
    Up(Panel, 30, 40);
    if (accept) {
      EXPECT_EQ(log, (std::vector<std::string>{"start", "over A", "dock A 30,40", "end Panel 30,40"}));
      EXPECT_EQ(A->Parent(), Panel);
      EXPECT_EQ(A->BoundsRect(), Rect(30, 40, 80, 90));
    } else {
      EXPECT_EQ(log, (std::vector<std::string>{"start", "over A", "end nil 170,50"}));
      EXPECT_EQ(A->Parent(), Form);
    }
  }
}

struct ContextCase {
  bool handled;   // OnContextPopup handles the request
  bool keyboard;  // a request without a mouse point
  std::vector<std::string> expected;
  friend void PrintTo(const ContextCase& c, std::ostream* os) { *os << c.handled << c.keyboard; }
};

class ContextPopupTest : public ControlsTest, public ::testing::WithParamInterface<ContextCase> {};

// The release of the right button asks for the context menu; OnContextPopup comes before the
// popup menu and can keep it shut; a request from the keyboard has the point -1, -1.
TEST_P(ContextPopupTest, TheEventComesFirstAndCanKeepTheMenuShut) {
  std::vector<std::string> log;
  auto* menu = new TPopupMenu(Form);
  A->SetPopupMenu(menu);
  menu->OnPopup = [&](TObject*) { log.push_back("popup " + Name(menu->PopupComponent())); };
  A->OnContextPopup = [&](TObject*, TPoint pos, bool& handled) {
    log.push_back("context " + std::to_string(pos.X) + "," + std::to_string(pos.Y));
    handled = GetParam().handled;
  };
  A->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("down"); };
  if (GetParam().keyboard) {
    A->Perform(WM_CONTEXTMENU, 0, MakeLParam(-1, -1));
  } else {
    Down(A, 5, 6, backend::MouseButton::Right);
    Up(A, 5, 6, backend::MouseButton::Right);
  }
  EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Requests, ContextPopupTest,
                         ::testing::Values(ContextCase{false, false, {"down", "context 5,6", "popup A"}},
                                           ContextCase{true, false, {"down", "context 5,6"}},
                                           ContextCase{false, true, {"context -1,-1", "popup A"}}));

}  // namespace

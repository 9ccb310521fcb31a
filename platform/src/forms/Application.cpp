// The application: one message loop over the desktop's events, posted messages and timers,
// mouse and keyboard routing to controls, and the idle work (enter/leave, painting).
#include <algorithm>
#include <iostream>
#include <utility>

#include "backend.h"
#include "forms/WindowManager.h"
#include "vcl/DesignIntf.h"
#include "vcl/Forms.h"

namespace vcl {

namespace {

// The application and the screen live for the whole process (they stay reachable at exit;
// nothing is torn down behind the desktop's back).
struct TGlobals {
  TGlobals() {
    Application = new TApplication(nullptr);
    Screen = new TScreen(nullptr);
    SetColorSchemeListener([] {
      for (forms::TWindowRecord* w : forms::TWindowManager::Instance().TopLevel())
        if (w->Control) {
          w->Control->Perform(CM_SYSCOLORCHANGE);
          w->Control->Invalidate();
        }
    });
  }
};

uint32_t KeysOfButton(backend::MouseButton b) {
  switch (b) {
    case backend::MouseButton::Left: return MK_LBUTTON;
    case backend::MouseButton::Right: return MK_RBUTTON;
    case backend::MouseButton::Middle: return MK_MBUTTON;
    default: return 0;
  }
}

uint32_t MessageOf(backend::MouseButton b, bool down, bool dbl) {
  switch (b) {
    case backend::MouseButton::Left: return dbl ? WM_LBUTTONDBLCLK : down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case backend::MouseButton::Right: return dbl ? WM_RBUTTONDBLCLK : down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    default: return dbl ? WM_MBUTTONDBLCLK : down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
}

}  // namespace

TApplication* Application = nullptr;
TScreen* Screen = nullptr;
static TGlobals gGlobals;

VCL_CLASS_INFO(TApplication) {}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}
TApplication::~TApplication() { DestroyComponents(); }

void TApplication::Run() {
  if (FMainForm && !FMainForm->Visible()) FMainForm->Show();
  while (!FTerminated) HandleMessage();
}

void TApplication::Terminate() { FTerminated = true; }

void TApplication::ProcessMessages() {
  while (ProcessMessage(false)) {
  }
  Idle();
}

void TApplication::HandleMessage() {
  if (ProcessMessage(false)) return;
  Idle();
  ProcessMessage(true);
}

void TApplication::ModalLoop(TCustomForm* form) {
  ++FModalLevel;
  OnModalBegin(form);
  while (form->FModalResult == mrNone && !FTerminated) {
    HandleMessage();
    if (form->FModalResult != mrNone) {
      if (form->CloseQuery()) {
        TCloseAction action = TCloseAction::caHide;
        form->DoClose(action);
        if (action == TCloseAction::caNone) form->FModalResult = mrNone;
        else if (action == TCloseAction::caFree) form->Release();
      } else {
        form->FModalResult = mrNone;
      }
    }
  }
  --FModalLevel;
  OnModalEnd(form);
}

bool TApplication::ProcessMessage(bool wait) {
  if (!FPosted.empty()) {
    Posted p = FPosted.front();
    FPosted.erase(FPosted.begin());
    if (forms::TWindowRecord* w = forms::TWindowManager::Instance().Find(p.Window)) forms::Deliver(*w, p.Message);
    return true;
  }
  if (!FReleased.empty()) {
    TCustomForm* form = FReleased.front();
    FReleased.erase(FReleased.begin());
    form->Free();
    return true;
  }
  if (FireDueTimer()) return true;
  uint64_t deadline = UINT64_MAX;
  for (const Timer& t : FTimers) deadline = std::min(deadline, t.Due);
  backend::Event event;
  switch (backend::CurrentDesktop().NextEvent(event, wait, deadline)) {
    case backend::WaitResult::Event:
      try {
        DispatchEvent(event);
      } catch (...) {
        HandleException(this);
      }
      Idle();
      return true;
    case backend::WaitResult::Deadline: return FireDueTimer() || true;
    case backend::WaitResult::Dry: Terminate(); return false;
    case backend::WaitResult::Empty: return false;
  }
  return false;
}

bool TApplication::FireDueTimer() {
  uint64_t now = backend::CurrentDesktop().NowMs();
  auto due = FTimers.end();
  for (auto it = FTimers.begin(); it != FTimers.end(); ++it)
    if (it->Due <= now && (due == FTimers.end() || it->Due < due->Due ||
                           (it->Due == due->Due && it->Sequence < due->Sequence)))
      due = it;
  if (due == FTimers.end()) return false;
  HWND window = due->Window;
  UINT_PTR id = due->Id;
  due->Due = now + std::max<uint32_t>(1, due->Interval);
  due->Sequence = ++FTimerSequence;
  if (forms::TWindowRecord* w = forms::TWindowManager::Instance().Find(window)) {
    TMessage m{WM_TIMER, id, 0, 0};
    try {
      forms::Deliver(*w, m);
    } catch (...) {
      HandleException(this);
    }
  }
  Idle();
  return true;
}

UINT_PTR TApplication::SetTimer(HWND window, UINT_PTR id, uint32_t interval) {
  uint64_t due = backend::CurrentDesktop().NowMs() + std::max<uint32_t>(1, interval);
  for (Timer& t : FTimers)
    if (t.Window == window && t.Id == id) {
      t.Interval = interval;
      t.Due = due;
      t.Sequence = ++FTimerSequence;
      return id;
    }
  FTimers.push_back({window, id, interval, due, ++FTimerSequence});
  return id;
}

bool TApplication::KillTimer(HWND window, UINT_PTR id) {
  auto it = std::find_if(FTimers.begin(), FTimers.end(), [&](const Timer& t) { return t.Window == window && t.Id == id; });
  if (it == FTimers.end()) return false;
  FTimers.erase(it);
  return true;
}

void TApplication::KillTimers(HWND window) {
  FTimers.erase(std::remove_if(FTimers.begin(), FTimers.end(), [&](const Timer& t) { return t.Window == window; }),
                FTimers.end());
}

void TApplication::PostMessage(HWND window, const TMessage& message) { FPosted.push_back({window, message}); }

void TApplication::HandleException(TObject* sender) {
  if (!sender) sender = this;
  try {
    throw;
  } catch (const std::exception& e) {
    if (OnException) OnException(sender, e);
    else ShowException(e);
  } catch (...) {
    // Something that is no std::exception (an int, a string) is reported as one, so that it
    // stops here as every other exception does.
    const Exception unknown("An exception of an unknown type was raised");
    if (OnException) OnException(sender, unknown);
    else ShowException(unknown);
  }
}

void TApplication::ShowException(const std::exception& e) { std::cerr << e.what() << "\n"; }

TWinControl* TApplication::FocusedControl() const { return Screen ? Screen->ActiveControl() : nullptr; }

void TApplication::ControlDestroying(TControl* control) {
  if (FMouseControl == control) FMouseControl = nullptr;
  if (FHintControl == control) CancelHint();
  if (FMove.Form == control) FMove = {};
  if (FLastPress.Target == control) FLastPress = {};
  if (auto* form = dynamic_cast<TCustomForm*>(control)) {
    FReleased.erase(std::remove(FReleased.begin(), FReleased.end(), form), FReleased.end());
    if (FMainForm == form) FMainForm = nullptr;
  }
  if (auto* win = dynamic_cast<TWinControl*>(control))
    if (TCustomForm* form = GetParentForm(win); form && form != win) form->DefocusControl(win, true);
}

void TApplication::DispatchEvent(const backend::Event& e) {
  using Type = backend::Event::Type;
  FAltDown = (e.Modifiers & backend::ModAlt) != 0;
  FKeyShift = {};
  if (e.Modifiers & backend::ModShift) FKeyShift << TShiftStateItem::ssShift;
  if (e.Modifiers & backend::ModCtrl) FKeyShift << TShiftStateItem::ssCtrl;
  if (FAltDown) FKeyShift << TShiftStateItem::ssAlt;
  // A press, a release or a key ends the hint that shows.
  if (e.Kind == Type::MouseDown || e.Kind == Type::MouseUp || e.Kind == Type::KeyDown || e.Kind == Type::KeyUp ||
      e.Kind == Type::Char)
    CancelHint();
  if (TakenByHook(e)) return;
  switch (e.Kind) {
    case Type::MouseMove:
    case Type::MouseDown:
    case Type::MouseUp: RouteMouse(e); return;
    case Type::MouseWheel: RouteWheel(e); return;
    case Type::KeyDown:
    case Type::KeyUp:
    case Type::Char: RouteKey(e); return;
    case Type::Close:
      if (forms::TWindowRecord* w = forms::TWindowManager::Instance().FindNative(e.Window)) {
        TMessage m{WM_CLOSE, 0, 0, 0};
        forms::Deliver(*w, m);
      }
      return;
    case Type::Expose:
      if (forms::TWindowRecord* w = forms::TWindowManager::Instance().FindNative(e.Window))
        forms::TWindowManager::Instance().Present(*w);
      return;
    case Type::DisplayChange:
      if (Screen) Screen->DisplaysChanged();
      for (forms::TWindowRecord* w : forms::TWindowManager::Instance().All()) {
        TMessage m{WM_DISPLAYCHANGE, 32, 0, 0};
        forms::Deliver(*w, m);
      }
      return;
    case Type::Wake: return;
  }
}

bool TApplication::TakenByHook(const backend::Event& e) {
  using Type = backend::Event::Type;
  const bool input = e.Kind == Type::MouseMove || e.Kind == Type::MouseDown || e.Kind == Type::MouseUp ||
                     e.Kind == Type::MouseWheel || e.Kind == Type::KeyDown || e.Kind == Type::KeyUp ||
                     e.Kind == Type::Char;
  if (!input) return false;
  const uint32_t button = KeysOfButton(e.Button);
  if (e.Kind == Type::MouseUp && (FHookedPresses & button)) {
    FHookedPresses &= ~button;
    if (!FInputHook) return true;
  }
  if (!FInputHook) return false;
  TInputHook hook = FInputHook;  // the hook may end itself
  if (!hook(e)) return false;
  FMenuKeyAlone = false;
  if (e.Kind == Type::MouseDown) FHookedPresses |= button;
  if (e.Kind == Type::KeyDown) FTakenKey = uint16_t(e.Key);  // the menu may close before its character comes
  return true;
}

// The deepest enabled, visible windowed control at a screen point of a form, then the
// topmost graphic control in it.
static TControl* TargetAt(TCustomForm* form, TPoint screen, TWinControl*& window) {
  TWinControl* current = form;
  for (;;) {
    TControl* child = current->ControlAtPos(current->ScreenToClient(screen), false, true);
    auto* win = dynamic_cast<TWinControl*>(child);
    if (!win) break;
    current = win;
  }
  window = current;
  TControl* graphic = current->ControlAtPos(current->ScreenToClient(screen), false, false);
  return graphic ? graphic : current;
}

// A mouse or key message for a control in design mode goes first to the designer of its
// form, which may take it (select, drag, resize) instead of the control.
static void DispatchInput(TControl* target, TMessage& message) {
  if (target->IsDesigning()) {
    TCustomForm* form = GetParentForm(target);
    if (IDesigner* designer = form ? form->Designer() : nullptr; designer && designer->IsDesignMsg(target, message))
      return;
  }
  target->Dispatch(message);
}

void TApplication::RouteMouse(const backend::Event& e) {
  using Type = backend::Event::Type;
  TPoint screen{e.Screen.X, e.Screen.Y};
  uint32_t buttonKey = KeysOfButton(e.Button);
  if (e.Kind == Type::MouseDown) FButtons |= buttonKey;
  if (e.Kind == Type::MouseUp) FButtons &= ~buttonKey;
  const uint32_t keys = MouseKeys(e);
  if (FMove.Form) return TrackMove(e);

  TControl* target = GetCaptureControl();
  if (!target) {
    forms::TWindowRecord* w = forms::TWindowManager::Instance().FindNative(e.Window);
    auto* form = w ? dynamic_cast<TCustomForm*>(w->Control) : nullptr;
    if (!form || !form->Enabled()) return;
    // A modal form takes the input of the application; a press elsewhere brings it to the front.
    if (FModalLevel > 0 && !form->Modal()) {
      if (e.Kind == Type::MouseDown && Screen && Screen->ActiveForm()) Screen->ActiveForm()->Show();
      return;
    }
    // A press on a form that is not active activates it first.
    if (e.Kind == Type::MouseDown && !form->Active() && !form->IsDesigning()) form->SetActive(true);
    TWinControl* window = nullptr;
    target = TargetAt(form, screen, window);
    TMessage hit{WM_NCHITTEST, 0, MakeLParam(screen.X, screen.Y), 0};
    window->Dispatch(hit);
    if (hit.Result != HTCLIENT) {
      if (e.Kind == Type::MouseDown && e.Button == backend::MouseButton::Left) {
        TMessage nc{WM_NCLBUTTONDOWN, uintptr_t(hit.Result), MakeLParam(screen.X, screen.Y), 0};
        window->Dispatch(nc);
      }
      return;
    }
  }
  TPoint local = target->ScreenToClient(screen);
  uint32_t msg = WM_MOUSEMOVE;
  if (e.Kind != Type::MouseMove) {
    bool down = e.Kind == Type::MouseDown;
    bool dbl = false;
    if (down) {
      bool near = std::abs(screen.X - FLastPress.Point.X) <= 2 && std::abs(screen.Y - FLastPress.Point.Y) <= 2;
      dbl = FLastPress.Armed && FLastPress.Target == target && FLastPress.Button == buttonKey && near &&
            e.TimeMs - FLastPress.Time <= GetDoubleClickTime() &&
            target->ControlStyle().Contains(TControlStyleItem::csDoubleClicks);
      FLastPress = {e.TimeMs, screen, target, buttonKey, !dbl};
    }
    msg = MessageOf(e.Button, down, dbl);
  }
  TMessage m = MakeMouseMessage(msg, keys, local.X, local.Y);
  DispatchInput(target, m);
  if (msg == WM_MOUSEMOVE) HintMouseMessage(screen);
}

uint32_t TApplication::MouseKeys(const backend::Event& e) const {
  return FButtons | ((e.Modifiers & backend::ModShift) ? MK_SHIFT : 0) | ((e.Modifiers & backend::ModCtrl) ? MK_CONTROL : 0);
}

// As the classic desktop does, the wheel turns for the focused control of the active form
// (the form under the pointer when none is active), wherever the pointer is.
void TApplication::RouteWheel(const backend::Event& e) {
  TCustomForm* form = Screen ? Screen->ActiveForm() : nullptr;
  if (!form)
    if (forms::TWindowRecord* w = forms::TWindowManager::Instance().FindNative(e.Window))
      form = dynamic_cast<TCustomForm*>(w->Control);
  if (!form || !form->Enabled() || form->IsDesigning() || (FModalLevel > 0 && !form->Modal())) return;
  TWinControl* focused = form->ActiveControl() ? form->ActiveControl() : form;
  TMessage m = MakeWheelMessage(MouseKeys(e), e.WheelDelta, e.Screen.X, e.Screen.Y);
  focused->Dispatch(m);
}

void TApplication::BeginMove(TCustomForm* form, TPoint screen) {
  if (!(FButtons & MK_LBUTTON)) return;
  FMove.Form = form;
  FMove.Grab = {screen.X - form->Left(), screen.Y - form->Top()};
}

void TApplication::TrackMove(const backend::Event& e) {
  using Type = backend::Event::Type;
  if (!(FButtons & MK_LBUTTON)) {
    FMove = {};
    return;
  }
  if (e.Kind != Type::MouseMove) return;
  TCustomForm* form = FMove.Form;
  form->SetBounds(e.Screen.X - FMove.Grab.X, e.Screen.Y - FMove.Grab.Y, form->Width(), form->Height());
}

// The keys a form takes for its dialog (moving the focus, the default and cancel buttons)
// unless the focused control asks for them, by CM_WANTSPECIALKEY or its WM_GETDLGCODE.
static bool IsDialogKey(TCustomForm* form, TWinControl* focused, uint16_t key, intptr_t keyData) {
  intptr_t wanted = 0;
  switch (key) {
    case VK_TAB: wanted = DLGC_WANTTAB; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: wanted = DLGC_WANTARROWS; break;
    case VK_RETURN:
    case VK_ESCAPE: wanted = DLGC_WANTALLKEYS; break;
    default: return false;
  }
  if (focused->Perform(CM_WANTSPECIALKEY, key) != 0 || (focused->Perform(WM_GETDLGCODE) & wanted) != 0) return false;
  return form->Perform(CM_DIALOGKEY, key, keyData) != 0;
}

// Whether a key down types the character: the control characters of Tab, Return, Escape and
// Backspace, a space, a letter in either case or a digit.
static bool TypedBy(uint32_t character, uint16_t key) {
  switch (key) {
    case VK_TAB: return character == '\t';
    case VK_RETURN: return character == '\r';
    case VK_ESCAPE: return character == 0x1B;
    case VK_BACK: return character == 0x08;
    default: break;
  }
  const uint32_t upper = character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
  return upper == key && (key == ' ' || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'));
}

// Keys go to the focused control of the form the desktop gives them to (which takes the
// activation if it had not); first the menus' shortcuts, then the dialog keys and characters
// (accelerators), then the form when it previews keys, then the control.
void TApplication::RouteKey(const backend::Event& e) {
  using Type = backend::Event::Type;
  // A key taken before it reached the control (a shortcut, a dialog key, a menu's) types nothing.
  const uint16_t taken = std::exchange(FTakenKey, 0);
  if (e.Kind == Type::Char && taken && TypedBy(e.Character, taken)) return;
  TCustomForm* form = nullptr;
  if (forms::TWindowRecord* w = forms::TWindowManager::Instance().FindNative(e.Window))
    form = dynamic_cast<TCustomForm*>(w->Control);
  if (!form) form = Screen ? Screen->ActiveForm() : nullptr;
  if (!form || (FModalLevel > 0 && !form->Modal())) return;
  if (!form->Active() && form->Visible() && !form->IsDesigning()) form->SetActive(true);
  TWinControl* focused = form->ActiveControl() ? form->ActiveControl() : form;
  const bool alt = (e.Modifiers & backend::ModAlt) != 0;
  const intptr_t keyData = alt ? KF_ALTDOWN_DATA : 0;
  if (e.Kind == Type::Char) {
    uintptr_t ch = e.Character;
    // With Alt, or on a control that takes no characters, a character is an accelerator first.
    if ((alt || !(focused->Perform(WM_GETDLGCODE) & DLGC_WANTCHARS)) && form->Perform(CM_DIALOGCHAR, ch, keyData) != 0)
      return;
    // Else it opens the menu bar's item with that accelerator.
    if (alt) {
      form->Perform(WM_SYSCOMMAND, SC_KEYMENU, intptr_t(ch));
      return;
    }
    // The focused control's own events come with its message; a form that previews
    // the keys hears them first. Key events hold a byte: a character beyond ASCII skips
    // them and goes on whole, for the controls that take text.
    const bool ascii = ch < 0x80;
    char key = ascii ? char(ch) : 0;
    if (ascii && form->KeyPreview() && focused != form) form->OnKeyPress(form, key);
    if (ascii && key == 0) return;
    TMessage m{WM_CHAR, ascii ? uint8_t(key) : ch, keyData, 0};
    DispatchInput(focused, m);
    return;
  }
  uint16_t key = uint16_t(e.Key);
  TShiftState shift = FKeyShift;
  if (e.Kind == Type::KeyDown) {
    FMenuKeyAlone = key == VK_MENU;
    if (form->IsShortCut(key, shift) ||
        (!form->IsDesigning() && (focused->Perform(CM_CHILDKEY, key, reinterpret_cast<intptr_t>(focused)) != 0 ||
                                  IsDialogKey(form, focused, key, keyData)))) {
      // A menu run by the key may have taken a later key whose character is still to come.
      if (FTakenKey == 0) FTakenKey = uint16_t(e.Key);
      return;
    }
    if (form->KeyPreview() && focused != form) form->OnKeyDown(form, key, shift);
    if (key == 0) return;
    TMessage m{WM_KEYDOWN, key, keyData, 0};
    DispatchInput(focused, m);
  } else {
    // Alt pressed and released alone enters the menu bar.
    if (key == VK_MENU && std::exchange(FMenuKeyAlone, false) && form->Perform(WM_SYSCOMMAND, SC_KEYMENU, 0)) return;
    if (form->KeyPreview() && focused != form) form->OnKeyUp(form, key, shift);
    TMessage m{WM_KEYUP, key, 0, 0};
    DispatchInput(focused, m);
  }
}

void TApplication::Idle() {
  DoMouseIdle();
  HintIdle();
  OnIdle(this);
  forms::TWindowManager::Instance().PaintAndPresent();
}

void TApplication::DoMouseIdle() {
  TPoint p;
  GetCursorPos(&p);
  TControl* control = FindDragTarget(p, true);
  if (control && control->IsDesigning()) control = nullptr;
  TControl* capture = GetCaptureControl();
  if (FMouseControl == control) return;
  auto allowed = [&](TControl* c) { return c && (!capture || capture == c); };
  if (allowed(FMouseControl)) FMouseControl->Perform(CM_MOUSELEAVE);
  FMouseControl = control;
  if (allowed(FMouseControl)) FMouseControl->Perform(CM_MOUSEENTER);
}

TControl* FindDragTarget(TPoint pos, bool allowDisabled) {
  HWND window = WindowFromPoint(pos);
  TWinControl* control = FindControl(window);
  if (!control) return nullptr;
  // Windowed children, then graphic children at the point.
  for (;;) {
    TControl* child = control->ControlAtPos(control->ScreenToClient(pos), allowDisabled, true);
    auto* win = dynamic_cast<TWinControl*>(child);
    if (!win) break;
    control = win;
  }
  TControl* graphic = control->ControlAtPos(control->ScreenToClient(pos), allowDisabled, false);
  return graphic ? graphic : control;
}

}  // namespace vcl

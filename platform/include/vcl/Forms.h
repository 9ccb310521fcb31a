// Forms (top-level windows with a frame and caption, shown modeless or modal), the
// application with its message loop, and the screen with its monitors.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/MultiMon.h"

namespace vcl {

namespace backend {
struct Event;
}

class IDesigner;
class TMonitor;

VCL_ENUM(TFormBorderStyle, uint8_t, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
VCL_ENUM(TBorderIcon, uint8_t, biSystemMenu, biMinimize, biMaximize, biHelp)
VCL_SET(TBorderIcons, TBorderIcon)
VCL_ENUM(TPosition, uint8_t, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
         poDesktopCenter, poMainFormCenter, poOwnerFormCenter)
VCL_ENUM(TCloseAction, uint8_t, caNone, caHide, caFree, caMinimize)
VCL_ENUM(TFormStyle, uint8_t, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)
VCL_ENUM(TWindowState, uint8_t, wsNormal, wsMinimized, wsMaximized)
VCL_ENUM(TDefaultMonitor, uint8_t, dmDesktop, dmPrimary, dmMainForm, dmActiveForm)
VCL_ENUM(TPrintScale, uint8_t, poNone, poProportional, poPrintToFit)

using TModalResult = int32_t;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;
const TTypeInfo& ModalResultType();

using TCloseEvent = TEvent<TObject*, TCloseAction&>;
VCL_EVENT_TYPE(TCloseEvent, "Sender, Action")
using TCloseQueryEvent = TEvent<TObject*, bool&>;
VCL_EVENT_TYPE(TCloseQueryEvent, "Sender, CanClose")
// Key (the virtual key), Shift, Handled: a key down offered to the form before anything else.
using TShortCutEvent = TEvent<uint16_t&, TShiftState, bool&>;
VCL_EVENT_TYPE(TShortCutEvent, "Key, Shift, Handled")
// Command, Data, CallHelp, Result: a request to the help system.
using THelpEvent = TEvent<uint16_t, intptr_t, bool&, bool&>;
VCL_EVENT_TYPE(THelpEvent, "Command, Data, CallHelp, Result")

// Virtual key codes the forms layer knows.
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10;
constexpr uint16_t VK_CONTROL = 0x11;
constexpr uint16_t VK_MENU = 0x12;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21;
constexpr uint16_t VK_NEXT = 0x22;
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
constexpr uint16_t VK_APPS = 0x5D;
constexpr uint16_t VK_F1 = 0x70;
constexpr uint16_t VK_F2 = 0x71;
constexpr uint16_t VK_F4 = 0x73;
constexpr uint16_t VK_F10 = 0x79;
constexpr uint16_t VK_F12 = 0x7B;

class TCustomForm : public TScrollingWinControl {
  VCL_CLASS(TCustomForm, TScrollingWinControl)
 public:
  explicit TCustomForm(TComponent* owner);
  // Without a layout: a form class that reads its layout in its constructor also offers this
  // one, for those who read the layout from a file (TMetaClass::CreateNew).
  TCustomForm(TComponent* owner, TCreateNew) : TCustomForm(owner) {}
  ~TCustomForm() override;
  void BeforeDestruction() override;

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle value);
  // A band of that many pixels inside the frame, in the form's colour, that the client area
  // and the aligned controls stay clear of.
  int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int32_t value);  // at least 0
  // The window's icon, kept as it was read; the platform draws no window icons.
  TIcon* Icon() const { return FIcon.get(); }
  void SetIcon(TIcon* value) { FIcon->Assign(value); }
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons value) { FBorderIcons = value; }
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition value) { FPosition = value; }
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle value);
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState value) { FWindowState = value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value) { FModalResult = value; }
  // The control that has (or gets, once the form is active) the focus; nullptr: the form.
  // Raises EInvalidOperation for a control of another form, or one that cannot take the focus.
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* value);
  // Moves the focus to the control (or the form), activating the form: CM_EXIT goes to the
  // controls it leaves, from the old one up to the one that holds both, then CM_ENTER to the
  // ones it enters, down to the new one; then CM_FOCUSCHANGED to every control. False when a
  // handler on the way moved the focus elsewhere.
  bool SetFocusedControl(TWinControl* control);
  // The control goes, hides or is disabled: the focus leaves it (and what it holds).
  void DefocusControl(TWinControl* control, bool removing);
  // Makes the control the active one and the form active.
  void FocusControl(TWinControl* control);
  void SetFocus() override;
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool value) { FKeyPreview = value; }
  bool Scaled() const { return FScaled; }
  void SetScaled(bool value) { FScaled = value; }
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int32_t value) { FPixelsPerInch = value; }
  int32_t TextHeight() const { return FTextHeight; }
  void SetTextHeight(int32_t value) { FTextHeight = value; }
  void DefineProperties(TFiler& filer) override;
  bool OldCreateOrder() const { return FOldCreateOrder; }
  void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }
  // Translucency and a colour key through the window's layered attributes (WS_EX_LAYERED),
  // applied whenever the form has a window and is not being designed.
  bool AlphaBlend() const { return FAlphaBlend; }
  void SetAlphaBlend(bool value);
  uint8_t AlphaBlendValue() const { return FAlphaBlendValue; }
  void SetAlphaBlendValue(uint8_t value);
  bool TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(bool value);
  TColor TransparentColorValue() const { return FTransparentColorValue; }
  void SetTransparentColorValue(TColor value);
  // The monitor a poScreenCenter form is centred on when it is first shown; dmDesktop
  // centres it on the primary one.
  TDefaultMonitor DefaultMonitor() const { return FDefaultMonitor; }
  void SetDefaultMonitor(TDefaultMonitor value) { FDefaultMonitor = value; }
  // The monitor most of the form lies on.
  TMonitor* Monitor() const;
  // Kept for form files: the platform has no help system and no printer.
  const std::string& HelpFile() const { return FHelpFile; }
  void SetHelpFile(const std::string& value) { FHelpFile = value; }
  TPrintScale PrintScale() const { return FPrintScale; }
  void SetPrintScale(TPrintScale value) { FPrintScale = value; }
  // The menu bar, shown across the top of the client area while its menu has visible items:
  // a menu assigned at run time takes its height from the client area, one read from a form
  // file with the client size keeps that size. The items that MDI window lists and OLE
  // objects would use are references the application works with.
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* value);
  // The menu bar's rectangle in the window; empty while there is no bar.
  TRect MenuBarRect() const;
  // The menu's items changed or the bar's selection moved: the bar comes or goes with the
  // visible items, and is drawn anew.
  void MenuBarChanged();
  TMenuItem* WindowMenu() const { return FWindowMenu; }
  void SetWindowMenu(TMenuItem* value);
  TMenuItem* ObjectMenuItem() const { return FObjectMenuItem; }
  void SetObjectMenuItem(TMenuItem* value);
  // A key down goes to OnShortCut first, then to the popup menus of the focused control and
  // the controls around it, then to the form's menu; true when one of them took the key.
  // F10 alone, taken by none of them, enters the menu bar.
  virtual bool IsShortCut(uint16_t& key, TShiftState shift);
  // The form has the activation: the application's keys go to it.
  bool Active() const { return FActive; }
  // The designer of a form under design (not owned): the mouse and key messages for the form
  // and its controls in design mode go to its IsDesignMsg first, which may take them.
  IDesigner* Designer() const { return FDesigner; }
  void SetDesigner(IDesigner* value) { FDesigner = value; }
  TCanvas* Canvas() const { return FCanvas.get(); }

  void Show();
  void Close();
  bool CloseQuery();
  // Shows the form, runs a message loop until ModalResult is set (or the application ends),
  // hides it and returns the result.
  virtual TModalResult ShowModal();
  bool Modal() const { return FModal; }
  // Frees the form once the messages being handled are done.
  void Release();

  TRect NonClientInsets() const override;
  TPoint ClientOrigin() const override;
  void Dispatch(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;
  void Loaded() override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TShortCutEvent OnShortCut;
  // Bound from form files; the platform has no help system to fire it.
  THelpEvent OnHelp;

 protected:
  void CreateHandle() override;
  void DestroyHandle() override;
  // In design mode the designer paints its grid instead of OnPaint.
  void Paint() override;
  void PaintNonClient(TDeviceContext& dc, const raster::Region& clip) override;
  virtual void DoCreate() { OnCreate(this); }
  // CM_ACTIVATE and CM_DEACTIVATE: the form took the activation, or gave it up.
  virtual void Activate() { OnActivate(this); }
  virtual void Deactivate() { OnDeactivate(this); }
  // Reads the form's layout: the text or binary form resource named after the class in upper
  // case, in the resources of the class's module (its language library when there is one).
  // A form class with a layout calls it at the end of its constructor; raises EResNotFound
  // when there is none.
  void InitializeForm();
  // The component the layout made under that name, of class T; raises EResNotFound naming
  // the form's class when the layout has no such component.
  template <class T>
  T* LayoutComponent(const std::string& name) {
    auto* component = dynamic_cast<T*>(FindComponent(name));
    if (!component) MissingLayoutComponent(name);
    return component;
  }
  [[noreturn]] void MissingLayoutComponent(const std::string& name) const;
  virtual void DoClose(TCloseAction& action) { OnClose(this, action); }
  void Notification(TComponent* component, TOperation operation) override;
  // The wheel's turn goes to the focused control first.
  void MouseWheelHandler(TMessage& message) override;

 private:
  friend class TApplication;
  friend class TScreen;
  void VisibleChanging(bool visible);
  // Takes the activation (with the focus on the active control, or the first control in tab
  // order when there is none) or, hidden, gives it to the form that had it before.
  void SetActive(bool value);
  // The focus goes to the active control when it can take it, else to the form.
  void SetWindowFocus();
  // Tab, Shift+Tab and the arrows move the focus; the other keys go to every control.
  void DialogKey(TMessage& message);
  void SyncNativeWindow();
  void SetLayeredAttribs();
  void MoveToDefaultMonitor();
  // Shows or hides the bar as the menu has visible items; `keepClient`: the window grows or
  // shrinks by the bar rather than the client area.
  void UpdateMenuBar(bool keepClient);
  // WM_SYSCOMMAND with SC_KEYMENU: the keyboard enters the menu bar (LParam: the accelerator
  // typed with Alt, or 0); true when there is a bar.
  bool KeyMenu(uint32_t character);
  TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
  int32_t FBorderWidth = 0;
  std::unique_ptr<TIcon> FIcon;
  TBorderIcons FBorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize};
  TPosition FPosition = TPosition::poDesigned;
  TFormStyle FFormStyle = TFormStyle::fsNormal;
  TWindowState FWindowState = TWindowState::wsNormal;
  TModalResult FModalResult = mrNone;
  IDesigner* FDesigner = nullptr;
  TWinControl* FActiveControl = nullptr;
  TWinControl* FFocusedControl = nullptr;  // where the focus is while the form is active
  uint32_t FFocusCount = 0;                // counts focus moves, so that a move sees another start
  uint64_t FActivation = 0;                // when the form last took the activation
  bool FActive = false;
  bool FKeyPreview = false;
  bool FScaled = true;
  int32_t FPixelsPerInch = 96;
  int32_t FTextHeight = 13;
  bool FOldCreateOrder = false;
  bool FAlphaBlend = false;
  uint8_t FAlphaBlendValue = 255;
  bool FTransparentColor = false;
  TColor FTransparentColorValue = clBlack;
  TDefaultMonitor FDefaultMonitor = TDefaultMonitor::dmActiveForm;
  std::string FHelpFile;
  TPrintScale FPrintScale = TPrintScale::poProportional;
  TMainMenu* FMenu = nullptr;
  TMenuItem* FWindowMenu = nullptr;
  TMenuItem* FObjectMenuItem = nullptr;
  bool FMenuBarShown = false;
  bool FModal = false;
  bool FPositioned = false;
  bool FCreated = false;
  std::unique_ptr<TControlCanvas> FCanvas;
};

// A form with every property the development environment stores for one published.
class TForm : public TCustomForm {
  VCL_CLASS(TForm, TCustomForm)
 public:
  using TCustomForm::TCustomForm;
};

// A window of its own above every other, without a frame, that never takes the activation
// from the forms: a popup menu shows its items in one. Its Left and Top are on the screen.
class TPopupWindow : public TCustomControl {
  VCL_CLASS(TPopupWindow, TCustomControl)
 public:
  explicit TPopupWindow(TComponent* owner);
  ~TPopupWindow() override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void Dispatch(TMessage& message) override;

 protected:
  void CreateHandle() override;
};

// The window a hint shows in: the text in the hint font on the hint colour inside a one-pixel
// frame, above every window and never taking the activation. The application makes one for
// each hint it shows and frees it when the hint goes.
class THintWindow : public TPopupWindow {
  VCL_CLASS(THintWindow, TPopupWindow)
 public:
  explicit THintWindow(TComponent* owner);
  // The window's rectangle at (0, 0) for the hint, its text wrapped at maxWidth pixels.
  virtual TRect CalcHintRect(int32_t maxWidth, const std::string& hint, void* data);
  // Shows the hint in the rectangle (screen coordinates), moved onto the work area of the
  // monitor it starts on; one that would pass the bottom goes above the pointer instead.
  virtual void ActivateHint(TRect rect, const std::string& hint);
  virtual void ActivateHintData(TRect rect, const std::string& hint, void*) { ActivateHint(rect, hint); }

 protected:
  void Paint() override;
};

// A container of non-visual components, without a window.
class TDataModule : public TComponent {
  VCL_CLASS(TDataModule, TComponent)
 public:
  explicit TDataModule(TComponent* owner) : TComponent(owner) {}
  bool OldCreateOrder() const { return FOldCreateOrder; }
  void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }
  // The size of the module's window in the designer, which form files keep as Height and Width.
  TPoint DesignSize() const { return FDesignSize; }
  void SetDesignSize(TPoint value) { FDesignSize = value; }
  void DefineProperties(TFiler& filer) override;
  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;

 private:
  bool FOldCreateOrder = false;
  TPoint FDesignSize;
};

// ---------------------------------------------------------------------------------------

class TMonitor : public TObject {
  VCL_CLASS(TMonitor, TObject)
 public:
  TMonitor(HMONITOR handle, int index, TRect bounds, TRect workArea, bool primary)
      : FHandle(handle), FIndex(index), FBounds(bounds), FWorkArea(workArea), FPrimary(primary) {}
  HMONITOR Handle() const { return FHandle; }
  int MonitorNum() const { return FIndex; }
  TRect BoundsRect() const { return FBounds; }
  TRect WorkareaRect() const { return FWorkArea; }
  int Left() const { return FBounds.Left; }
  int Top() const { return FBounds.Top; }
  int Width() const { return FBounds.Width(); }
  int Height() const { return FBounds.Height(); }
  bool Primary() const { return FPrimary; }

 private:
  HMONITOR FHandle;
  int FIndex;
  TRect FBounds, FWorkArea;
  bool FPrimary;
};

class TScreen : public TComponent {
  VCL_CLASS(TScreen, TComponent)
 public:
  explicit TScreen(TComponent* owner);
  ~TScreen() override;
  int Width() const;   // the primary display
  int Height() const;
  TRect DesktopRect() const;
  TRect WorkAreaRect() const;
  int MonitorCount();
  TMonitor* Monitors(int index);
  TMonitor* PrimaryMonitor();
  TMonitor* MonitorFromPoint(TPoint p);
  TMonitor* MonitorFromRect(const TRect& r);
  TMonitor* MonitorFromWindow(HWND window);
  int FormCount() const { return int(FForms.size()); }
  TCustomForm* Forms(int index) const { return FForms.at(size_t(index)); }
  // The form with the activation (the topmost shown one while none has it), and its focused control.
  TCustomForm* ActiveForm() const;
  TWinControl* ActiveControl() const;
  int32_t PixelsPerInch() const { return 96; }
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value) { FCursor = value; }
  // The font hints show in: the default font in the hint text colour.
  TFont* HintFont();
  // Called when displays change: the monitor list is read again.
  void DisplaysChanged();

 private:
  friend class TCustomForm;
  friend class TApplication;
  void Refresh();
  TMonitor* Find(HMONITOR handle);
  std::vector<std::unique_ptr<TMonitor>> FMonitors;
  bool FMonitorsValid = false;
  std::vector<TCustomForm*> FForms;
  TCustomForm* FFocusedForm = nullptr;
  uint64_t FActivations = 0;
  TCursor FCursor = crDefault;
  std::unique_ptr<TFont> FHintFont;
};

using TExceptionEvent = TEvent<TObject*, const std::exception&>;
// HintStr, CanShow, HintInfo: the application's last word on a hint about to show.
using TShowHintEvent = TEvent<std::string&, bool&, THintInfo&>;

class TApplication : public TComponent {
  VCL_CLASS(TApplication, TComponent)
 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  // Creates a form owned by the application; the first becomes the main form.
  template <class F>
  F* CreateForm() {
    F* form = new F(this);
    if (!FMainForm) FMainForm = form;
    return form;
  }
  TCustomForm* MainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm* form) { FMainForm = form; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& value) { FTitle = value; }

  // Shows the main form and handles messages until Terminate.
  void Run();
  // Handles every message that is waiting, then the idle work (paints, enter/leave).
  void ProcessMessages();
  // Waits for one message and handles it.
  void HandleMessage();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Reports the exception being handled, of whatever type, that reached the message loop or a
  // window procedure: OnException with the sender (the application when none) when assigned,
  // otherwise the message on standard error. Call it only inside a catch block.
  void HandleException(TObject* sender);
  void ShowException(const std::exception& e);
  TExceptionEvent OnException;
  TNotifyEvent OnIdle;
  // Runs when a modal form or a menu begins its loop (tests act on the dialog or the menu
  // from here); the sender is the form or the menu.
  TNotifyEvent OnModalBegin;
  TNotifyEvent OnModalEnd;
  // While a menu tracks the input, every mouse and key event goes to the hook first; what it
  // takes goes no further, and the release of a press it took neither. nullptr ends it.
  using TInputHook = std::function<bool(const backend::Event&)>;
  void SetInputHook(TInputHook hook) { FInputHook = std::move(hook); }
  const TInputHook& InputHook() const { return FInputHook; }
  int ModalLevel() const { return FModalLevel; }

  // The control with the keyboard focus, the control under the mouse as the idle rule last
  // found it, and the state of the Alt key.
  TWinControl* FocusedControl() const;
  TControl* MouseControl() const { return FMouseControl; }
  bool AltDown() const { return FAltDown; }
  // Shift, Ctrl and Alt as the input being handled has them.
  TShiftState KeyShift() const { return FKeyShift; }
  // A control is going away: forget every reference to it.
  void ControlDestroying(TControl* control);

  // Hints. While the pointer rests on a control whose ShowHint is set (or the nearest parent's),
  // the short part of its hint (or the nearest parent's) shows after HintPause ms, after
  // HintShortPause when another hint was just showing, and goes after HintHidePause, on a
  // press or a key, or when the pointer leaves the control. Timers run on the desktop's clock.
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value);
  // The long part of the hint under the pointer; OnHint runs when it changes.
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& value);
  TColor HintColor() const { return FHintColor; }
  void SetHintColor(TColor value) { FHintColor = value; }
  int32_t HintPause() const { return FHintPause; }
  void SetHintPause(int32_t value) { FHintPause = value; }
  int32_t HintShortPause() const { return FHintShortPause; }
  void SetHintShortPause(int32_t value) { FHintShortPause = value; }
  int32_t HintHidePause() const { return FHintHidePause; }
  void SetHintHidePause(int32_t value) { FHintHidePause = value; }
  // Shows the hint of the control waiting for one when it is under the point (on screen).
  void ActivateHint(TPoint cursorPos);
  // Hides the hint and forgets its control, so that the pointer starts a new pause.
  void CancelHint();
  // Hides the hint window only.
  void HideHint();
  // The hint window showing now, or nullptr.
  const THintWindow* HintWindow() const { return FHintWindow; }
  TNotifyEvent OnHint;
  TShowHintEvent OnShowHint;

  // Timers behind SetTimer and TTimer.
  UINT_PTR SetTimer(HWND window, UINT_PTR id, uint32_t interval);
  bool KillTimer(HWND window, UINT_PTR id);
  void KillTimers(HWND window);
  void PostMessage(HWND window, const TMessage& message);

 private:
  friend class TCustomForm;
  bool ProcessMessage(bool wait);
  bool FireDueTimer();
  void DispatchEvent(const backend::Event& event);
  bool TakenByHook(const backend::Event& event);
  void RouteMouse(const backend::Event& event);
  void RouteWheel(const backend::Event& event);
  // The MK_ flags of a mouse message: the buttons held and the modifiers of the event.
  uint32_t MouseKeys(const backend::Event& event) const;
  // A press on a form's caption: the form follows the pointer until the left button is released.
  void BeginMove(TCustomForm* form, TPoint screen);
  void TrackMove(const backend::Event& event);
  void RouteKey(const backend::Event& event);
  void Idle();
  void DoMouseIdle();
  void ModalLoop(TCustomForm* form);
  // The pointer moved to a screen point over a control: a new hint control starts its pause.
  void HintMouseMessage(TPoint screen);
  void StartHintTimer(int32_t ms, bool show);
  void StopHintTimer();
  void HintTimerExpired();
  void HintIdle();

  struct Timer {
    HWND Window;
    UINT_PTR Id;
    uint32_t Interval;
    uint64_t Due;
    uint64_t Sequence;
  };
  struct Posted {
    HWND Window;
    TMessage Message;
  };
  std::vector<Timer> FTimers;
  uint64_t FTimerSequence = 0;
  std::vector<Posted> FPosted;
  std::vector<TCustomForm*> FReleased;
  TCustomForm* FMainForm = nullptr;
  std::string FTitle;
  bool FTerminated = false;
  int FModalLevel = 0;
  TControl* FMouseControl = nullptr;
  bool FAltDown = false;
  TShiftState FKeyShift;
  uint32_t FButtons = 0;  // MK_ flags of the buttons held
  TInputHook FInputHook;
  bool FShowHint = true;
  std::string FHint;
  TColor FHintColor = clInfoBk;
  int32_t FHintPause = 500;
  int32_t FHintShortPause = 50;
  int32_t FHintHidePause = 2500;
  TControl* FHintControl = nullptr;  // the control whose hint waits or shows
  TRect FHintCursorRect;             // on screen: the hint stays while the pointer is inside
  bool FHintActive = false;          // a hint shows (or just showed), so the next comes quickly
  bool FHintShowsOnTimer = false;    // the timer shows the hint; otherwise it hides it
  HWND FHintTimer = 0;
  THintWindow* FHintWindow = nullptr;
  uint32_t FHookedPresses = 0;  // MK_ flags of the presses the hook took
  uint16_t FTakenKey = 0;       // the last key down, when it was taken before the control had it
  bool FMenuKeyAlone = false;   // Alt went down, and no other key since
  struct {
    TCustomForm* Form = nullptr;
    TPoint Grab;  // the pointer's place in the form's frame
  } FMove;
  struct {
    uint64_t Time = 0;
    TPoint Point;
    TControl* Target = nullptr;
    uint32_t Button = 0;
    bool Armed = false;
  } FLastPress;
};

extern TApplication* Application;
extern TScreen* Screen;

}  // namespace vcl

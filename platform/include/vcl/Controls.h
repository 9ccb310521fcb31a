// Controls: the visual components with a parent, bounds, font and colour, the windowed
// controls that hold other controls, graphic controls that paint on their parent, and the
// mouse handling every control shares.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include "vcl/Messages.h"
#include "vcl/Types.h"
#include "vcl/Windows.h"

namespace vcl {

namespace raster {
class Region;
}
class TWinControl;
class TControl;

VCL_ENUM(TAlign, uint8_t, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
VCL_ENUM(TAnchorKind, uint8_t, akLeft, akTop, akRight, akBottom)
VCL_SET(TAnchors, TAnchorKind)
VCL_ENUM(TMouseButton, uint8_t, mbLeft, mbRight, mbMiddle)
VCL_ENUM(TShiftStateItem, uint8_t, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
VCL_SET(TShiftState, TShiftStateItem)
VCL_ENUM(TControlStyleItem, uint8_t, csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents,
         csFramed, csSetCaption, csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible,
         csReplicatable, csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents)
VCL_SET(TControlStyle, TControlStyleItem)
VCL_ENUM(TControlStateItem, uint8_t, csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded,
         csFocusing, csCreating, csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking)
VCL_SET(TControlState, TControlStateItem)
VCL_ENUM(TBiDiMode, uint8_t, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly)
VCL_ENUM(TDragMode, uint8_t, dmManual, dmAutomatic)
VCL_ENUM(TDragKind, uint8_t, dkDrag, dkDock)
VCL_ENUM(TDragState, uint8_t, dsDragEnter, dsDragLeave, dsDragMove)

using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
const TTypeInfo& CursorType();  // "TCursor", with the names above
const TTypeInfo& CaptionType();  // "TCaption"

// The rows a notch of the mouse wheel scrolls, as the classic desktop is set.
constexpr int kWheelScrollLines = 3;

using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
VCL_EVENT_TYPE(TMouseEvent, "Sender, Button, Shift, X, Y")
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
VCL_EVENT_TYPE(TMouseMoveEvent, "Sender, Shift, X, Y")
using TMouseWheelEvent = TEvent<TObject*, TShiftState, int32_t, TPoint, bool&>;
VCL_EVENT_TYPE(TMouseWheelEvent, "Sender, Shift, WheelDelta, MousePos, Handled")
using TMouseWheelUpDownEvent = TEvent<TObject*, TShiftState, TPoint, bool&>;
VCL_EVENT_TYPE(TMouseWheelUpDownEvent, "Sender, Shift, MousePos, Handled")
using TKeyEvent = TEvent<TObject*, uint16_t&, TShiftState>;
VCL_EVENT_TYPE(TKeyEvent, "Sender, Key, Shift")
using TKeyPressEvent = TEvent<TObject*, char&>;
VCL_EVENT_TYPE(TKeyPressEvent, "Sender, Key")

// What a drag carries: the control it started from. A dock drag carries a TDragDockObject.
class TDragObject : public TObject {
  VCL_CLASS(TDragObject, TObject)
 public:
  explicit TDragObject(TControl* control) : FControl(control) {}
  TControl* Control() const { return FControl; }

 private:
  TControl* FControl;
};

class TDragDockObject : public TDragObject {
  VCL_CLASS(TDragDockObject, TDragObject)
 public:
  using TDragObject::TDragObject;
};

// Sender, Source, X, Y (the target's client coordinates).
using TDragDropEvent = TEvent<TObject*, TObject*, int, int>;
VCL_EVENT_TYPE(TDragDropEvent, "Sender, Source, X, Y")
using TDragOverEvent = TEvent<TObject*, TObject*, int, int, TDragState, bool&>;
VCL_EVENT_TYPE(TDragOverEvent, "Sender, Source, X, Y, State, Accept")
// The end of a drag has the same arguments, the second being the target (nullptr when the
// drag was dropped nowhere or cancelled).
using TEndDragEvent = TDragDropEvent;
using TStartDragEvent = TEvent<TObject*, TDragObject*&>;
VCL_EVENT_TYPE(TStartDragEvent, "Sender, DragObject")
using TStartDockEvent = TEvent<TObject*, TDragDockObject*&>;
VCL_EVENT_TYPE(TStartDockEvent, "Sender, DragObject")
using TDockDropEvent = TEvent<TObject*, TDragDockObject*, int, int>;
VCL_EVENT_TYPE(TDockDropEvent, "Sender, Source, X, Y")
using TDockOverEvent = TEvent<TObject*, TDragDockObject*, int, int, TDragState, bool&>;
VCL_EVENT_TYPE(TDockOverEvent, "Sender, Source, X, Y, State, Accept")
// Sender, MousePos (client coordinates; -1, -1 for a request from the keyboard), Handled.
using TContextPopupEvent = TEvent<TObject*, TPoint, bool&>;
VCL_EVENT_TYPE(TContextPopupEvent, "Sender, MousePos, Handled")

// Sender, NewWidth, NewHeight, Resize: the handler may change the size or refuse it.
using TCanResizeEvent = TEvent<TObject*, int32_t&, int32_t&, bool&>;
VCL_EVENT_TYPE(TCanResizeEvent, "Sender, NewWidth, NewHeight, Resize")
// Sender, MinWidth, MinHeight, MaxWidth, MaxHeight: the limits of this resize (0: none),
// starting from the Constraints.
using TConstrainedResizeEvent = TEvent<TObject*, int32_t&, int32_t&, int32_t&, int32_t&>;
VCL_EVENT_TYPE(TConstrainedResizeEvent, "Sender, MinWidth, MinHeight, MaxWidth, MaxHeight")
// Sender, DockClient, InfluenceRect (screen), MousePos (screen), CanDock.
using TGetSiteInfoEvent = TEvent<TObject*, TControl*, TRect&, TPoint, bool&>;
VCL_EVENT_TYPE(TGetSiteInfoEvent, "Sender, DockClient, InfluenceRect, MousePos, CanDock")
// Sender, Client, NewTarget, Allow.
using TUnDockEvent = TEvent<TObject*, TControl*, TWinControl*, bool&>;
VCL_EVENT_TYPE(TUnDockEvent, "Sender, Client, NewTarget, Allow")

// Hit-test answers of WM_NCHITTEST and CM_HITTEST.
constexpr intptr_t HTNOWHERE = 0;
constexpr intptr_t HTCLIENT = 1;
constexpr intptr_t HTCAPTION = 2;
constexpr intptr_t HTMENU = 5;
constexpr intptr_t HTHSCROLL = 6;
constexpr intptr_t HTVSCROLL = 7;
constexpr intptr_t HTBORDER = 18;
constexpr intptr_t HTCLOSE = 20;

// Shift state of a mouse message's key flags (and the Alt key as the keyboard holds it).
TShiftState KeysToShiftState(uint32_t keys);
uint32_t ShiftStateToKeys(TShiftState shift);

// ---------------------------------------------------------------------------------------

class TSizeConstraints : public TPersistent {
  VCL_CLASS(TSizeConstraints, TPersistent)
 public:
  int32_t MaxHeight() const { return FMaxHeight; }
  int32_t MaxWidth() const { return FMaxWidth; }
  int32_t MinHeight() const { return FMinHeight; }
  int32_t MinWidth() const { return FMinWidth; }
  void SetMaxHeight(int32_t v);
  void SetMaxWidth(int32_t v);
  void SetMinHeight(int32_t v);
  void SetMinWidth(int32_t v);
  void Assign(const TPersistent* source) override;
  TNotifyEvent OnChange;

 private:
  int32_t FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
};

// An action: a caption, an enabled state, a hint and a handler that controls follow.
class TBasicAction : public TComponent {
  VCL_CLASS(TBasicAction, TComponent)
 public:
  explicit TBasicAction(TComponent* owner) : TComponent(owner) {}
  ~TBasicAction() override;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& value);
  // Runs OnExecute; false when nothing handles it.
  virtual bool Execute();
  TNotifyEvent OnExecute;

 private:
  friend class TControl;
  void Changed();
  std::string FCaption;
  bool FEnabled = true;
  std::string FHint;
  std::vector<TControl*> FClients;
};

// ---------------------------------------------------------------------------------------

class TControl : public TComponent {
  VCL_CLASS(TControl, TComponent)
 private:
  // What a move reads and writes comes first and together, so that moving one of many
  // controls touches as few cache lines of it as it can.
  TWinControl* FParent = nullptr;
  int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  bool FVisible = true;
  bool FEnabled = true;
  TAlign FAlign = TAlign::alNone;
  // Made when first asked for: most controls never have limits.
  mutable std::unique_ptr<TSizeConstraints> FConstraints;
  // Which of the farthest-reaching children of a scrolling parent this control is, along
  // each axis: the parent's current mark when it is one of them.
  uint64_t FReachMarks[2] = {0, 0};

 public:
  TCanResizeEvent OnCanResize;
  TConstrainedResizeEvent OnConstrainedResize;

  explicit TControl(TComponent* owner);
  ~TControl() override;
  void BeforeDestruction() override;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* value);
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* value) override;
  void SetName(const std::string& value) override;

  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  void SetLeft(int32_t v) { SetBounds(v, FTop, FWidth, FHeight); }
  void SetTop(int32_t v) { SetBounds(FLeft, v, FWidth, FHeight); }
  void SetWidth(int32_t v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int32_t v) { SetBounds(FLeft, FTop, FWidth, v); }
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  virtual TRect ClientRect() const { return Rect(0, 0, FWidth, FHeight); }
  int32_t ClientWidth() const { return ClientRect().Width(); }
  int32_t ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int32_t value);
  void SetClientHeight(int32_t value);
  // Screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;

  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and every parent up to a shown form too.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool value);
  // Caption and Text are one string with one setter, which descendants override; every
  // path (code, form files, actions, editors) goes through it.
  const std::string& Caption() const { return FText; }
  virtual void SetCaption(const std::string& value);
  const std::string& Text() const { return FText; }
  void SetText(const std::string& value) { SetCaption(value); }
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* value) { FFont->Assign(value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool value);
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& value) { FHint = value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* value);
  TBasicAction* Action() const { return FAction; }
  void SetAction(TBasicAction* value);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors value);
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign value);
  TSizeConstraints* Constraints() const;
  void SetConstraints(TSizeConstraints* value) { Constraints()->Assign(value); }
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode value);
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool value);
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode value) { FDragMode = value; }
  TDragKind DragKind() const { return FDragKind; }
  void SetDragKind(TDragKind value) { FDragKind = value; }
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor value) { FDragCursor = value; }
  // Drags (or, with DragKind dkDock, docks) follow the mouse while its left button is down:
  // the control under it is asked with DragOver, the release drops there. A drag that is not
  // immediate starts once the mouse has moved `threshold` pixels (-1: 5).
  bool Dragging() const;
  void BeginDrag(bool immediate, int threshold = -1);
  // Ends the drag, dropping on the control under the mouse when `drop` and it accepts.
  void EndDrag(bool drop);
  // The drag target's side: whether it takes the source (OnDragOver decides; without a
  // handler it does not), and the drop.
  virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
  virtual void DragDrop(TObject* source, int x, int y);

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle value) { FControlStyle = value; }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState value) { FControlState = value; }
  bool MouseCapture() const;
  void SetMouseCapture(bool value);

  virtual void Invalidate();
  virtual void Update();
  virtual void Repaint();
  void Refresh() { Repaint(); }
  void BringToFront();
  void SendToBack();

  // Sends a message to the control's handler and returns its result.
  intptr_t Perform(uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0);
  void Dispatch(TMessage& message) override;
  virtual HPALETTE GetPalette() { return 0; }
  void Loaded() override;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnResize;
  TContextPopupEvent OnContextPopup;
  TDragDropEvent OnDragDrop;
  TDragOverEvent OnDragOver;
  TEndDragEvent OnEndDock;
  TEndDragEvent OnEndDrag;
  TStartDockEvent OnStartDock;
  TStartDragEvent OnStartDrag;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;

  virtual void Click();
  virtual void DblClick();
  // The action changed its caption, enabled state or hint.
  void ActionChanged();
  // Stored rules of the properties a parent can supply.
  bool IsFontStored() const { return !FParentFont; }
  bool IsColorStored() const { return !FParentColor; }
  bool IsShowHintStored() const { return !FParentShowHint; }
  bool IsBiDiModeStored() const { return !FParentBiDiMode; }

 protected:
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void Resize() { OnResize(this); }
  // The alignment changed: the parent aligns its controls again.
  virtual void RequestAlign();
  // Asked before every change of size: OnCanResize may change the new size or refuse it.
  virtual bool CanResize(int32_t& newWidth, int32_t& newHeight);
  // The limits a resize keeps to, from the Constraints and OnConstrainedResize.
  virtual void ConstrainedResize(int32_t& minWidth, int32_t& minHeight, int32_t& maxWidth, int32_t& maxHeight);
  // A right press or a context-menu request: OnContextPopup first, then, unless it handled
  // the request, the PopupMenu at the point (on screen).
  virtual void DoContextPopup(TPoint mousePos, bool& handled);
  // The wheel turned while the control (or a child of it) had the focus; the position is on
  // the screen. OnMouseWheel first, then, unless it handled the turn, OnMouseWheelDown or
  // OnMouseWheelUp once for each whole notch turned so far. True when handled.
  virtual bool DoMouseWheel(TShiftState shift, int32_t wheelDelta, TPoint mousePos);
  virtual bool DoMouseWheelDown(TShiftState shift, TPoint mousePos);
  virtual bool DoMouseWheelUp(TShiftState shift, TPoint mousePos);
  // Where WM_MOUSEWHEEL goes first: to the form, which hands it to its focused control as
  // CM_MOUSEWHEEL; that goes on to the parents until one handles it.
  virtual void MouseWheelHandler(TMessage& message);
  // The control's own answer to a wheel turn no handler took: scrolls `lines` rows (negative:
  // up). False when there is nothing to scroll, and the turn goes on to the parent.
  virtual bool ScrollByWheel(int /*lines*/) { return false; }
  virtual void DoStartDrag(TDragObject*& dragObject);
  virtual void DoEndDrag(TObject* target, int x, int y);
  virtual void DoStartDock(TDragDockObject*& dragObject);
  virtual void DoEndDock(TObject* target, int x, int y);
  virtual void Paint() {}
  void Notification(TComponent* component, TOperation operation) override;
  // The part of the parent's area this control covers changed (old and new bounds).
  void InvalidateControl(const TRect& bounds, bool opaque);
  // The control moved or was resized from the old bounds: both places need painting.
  void InvalidateMove(const TRect& old);
  virtual void AdjustSize() {}
  // The control's position within its top-level window's surface.
  TPoint WindowOffset() const;

  // Default handling of the messages every control knows.
  void WMMouseButton(TMessage& message, TMouseButton button, bool down, bool dblclick);
  void WMMouseMove(TMessage& message);
  void WMContextMenu(TMessage& message);
  void WMMouseWheel(TMessage& message);
  void CMMouseWheel(TMessage& message);

  TControlStyle FControlStyle;
  TControlState FControlState;

 private:
  friend class TWinControl;
  friend class TScrollingWinControl;
  friend class TControlCanvas;
  friend class TCustomForm;
  friend struct TControlAccess;
  friend struct TDragAccess;
  void FontChanged(TObject*);
  void ParentFontChanged();
  void ParentColorChanged();
  void ParentShowHintChanged();
  void ApplyAnchors(const TRect& oldParentClient, const TRect& newParentClient);

  std::string FText;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  bool FUpdatingParentFont = false;
  TColor FColor = clWindow;
  bool FParentColor = true;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TCursor FCursor = crDefault;
  TPopupMenu* FPopupMenu = nullptr;
  TBasicAction* FAction = nullptr;
  TAnchors FAnchors{TAnchorKind::akLeft, TAnchorKind::akTop};
  TBiDiMode FBiDiMode = TBiDiMode::bdLeftToRight;
  bool FParentBiDiMode = true;
  TDragMode FDragMode = TDragMode::dmManual;
  TDragKind FDragKind = TDragKind::dkDrag;
  TCursor FDragCursor = crDrag;
  int32_t FWheelAccumulator = 0;  // the part of a notch turned so far
};

struct TControlContext;

// A canvas on a control: draws straight into the surface of the control's window, offset
// to the control and clipped to it and its parents.
class TControlCanvas : public TCanvas {
  VCL_CLASS(TControlCanvas, TCanvas)
 public:
  explicit TControlCanvas(TControl* control);
  ~TControlCanvas() override;
  TControl* Control() const { return FControl; }
  // A paint begins: the device context starts from its defaults again, as a fresh one would.
  void SetHandleStale();
  // The canvas holds what a new one would: the default font, pen, brush and copy mode, no change
  // handlers, and a device context at its defaults.
  void Restart();

 protected:
  void CreateHandle() override;
  void ValidateHandle() override;

 private:
  TControl* FControl;
  std::unique_ptr<TControlContext> FContext;
};

// A control without a window: it paints on its parent.
class TGraphicControl : public TControl {
  VCL_CLASS(TGraphicControl, TControl)
 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  TCanvas* Canvas() const;

 protected:
  void Paint() override {}

 private:
  friend class TWinControl;
  // Made when first asked for: of many controls in a scrolled box most are never painted.
  mutable std::unique_ptr<TControlCanvas> FCanvas;
};

// A control with a window of its own that holds child controls.
class TWinControl : public TControl {
  VCL_CLASS(TWinControl, TControl)
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  HWND Handle();
  bool HandleAllocated() const { return FHandle != 0; }
  void HandleNeeded() { Handle(); }
  int ControlCount() const { return int(FControls.size()); }
  TControl* Controls(int index) const;
  int IndexOfControl(const TControl* control) const;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  // Sends the message to each child until one sets a non-zero result.
  void Broadcast(TMessage& message);
  // The topmost child at a client point: windowed children first when allowed, then graphic ones.
  TControl* ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls = false) const;
  bool ContainsControl(const TControl* control) const;
  TRect ClientRect() const final;  // ClientRectInWindow sizes the client area the same way
  TPoint ClientOrigin() const override;
  // Frame and scroll-bar widths around the client area: left, top, right, bottom.
  virtual TRect NonClientInsets() const { return {}; }
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void Dispatch(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;
  // Lays out the aligned children; `changed`, when given, is the child whose move or
  // alignment asked for it and keeps its new place among children standing level with it.
  virtual void AlignControls(TControl* control, TRect& rect);
  void Realign(TControl* changed = nullptr);
  // The keyboard focus: the control has it while its form is active and the form's focus
  // is on it. A control can take it when it and its parents up to the form are visible and
  // enabled; SetFocus gives it through the form.
  bool Focused() const;
  virtual bool CanFocus() const;
  virtual void SetFocus();
  // Tab and Shift+Tab move the focus among the controls with TabStop, in the order of their
  // places in their parents' tab lists, a container's children after it (TabOrder: the place,
  // -1 without a parent). Setting a place moves the control there and the others along;
  // places read from a form file are taken once the parent has loaded.
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool value);
  int32_t TabOrder() const;
  void SetTabOrder(int32_t value);
  // The windowed children in tab order, each followed by its own, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  // The control after (or before) `current` in that list that can take the focus, with
  // TabStop when asked and a child of this one when asked; the search wraps around.
  TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
  TBrush* Brush() const { return FBrush.get(); }
  // A dock site takes controls dragged with DragKind dkDock: they become its children.
  bool DockSite() const { return FDockSite; }
  void SetDockSite(bool value) { FDockSite = value; }
  // The dock site's side: whether it takes the control (OnDockOver decides; it does unless
  // the handler refuses), and the docking, after which OnDockDrop runs.
  virtual void DockOver(TDragDockObject* source, int x, int y, TDragState state, bool& accept);
  virtual void DockDrop(TDragDockObject* source, int x, int y);
  // Whether a control dropped on the dock site is placed by a dock manager. The platform has
  // none: docked controls keep their size at the drop point either way.
  bool UseDockManager() const { return FUseDockManager; }
  void SetUseDockManager(bool value) { FUseDockManager = value; }
  // The site's answer to a dock drag over it: InfluenceRect (its screen rectangle to start
  // with) must hold the mouse and CanDock stay True for the site to be asked further.
  virtual void GetSiteInfo(TControl* client, TRect& influenceRect, TPoint mousePos, bool& canDock);
  // A control docked here goes to another site: false keeps it here.
  virtual bool DoUnDock(TWinControl* newTarget, TControl* client);
  TDockDropEvent OnDockDrop;
  TDockOverEvent OnDockOver;
  TGetSiteInfoEvent OnGetSiteInfo;
  TUnDockEvent OnUnDock;
  // The sunken (True) or flat look of the control's borders; ParentCtl3D follows the parent.
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool value);
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool value);
  bool IsCtl3DStored() const { return !FParentCtl3D; }
  // An auto-sized control takes the size that holds its visible children, with their right
  // and bottom edges on its client area's.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  // The keys sent to the control (WM_KEYDOWN, WM_CHAR, WM_KEYUP) and its gaining and losing
  // the input (CM_ENTER, CM_EXIT). A handler that sets the key to 0 takes it.
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;
  // Controls that see this control's key downs before it does, as an up-down sees the keys
  // of its associate; one that takes a key (sets it to 0) keeps it from this control. An
  // observer that is freed is dropped.
  void AddKeyObserver(TWinControl* observer);
  void RemoveKeyObserver(TWinControl* observer);
  void Invalidate() override;
  void Update() override;
  void Repaint() override;
  void Loaded() override;

  // Paints the control and its children into its window's surface; the forms layer calls it.
  void PaintTree(TDeviceContext& dc, const raster::Region& clip);

 protected:
  virtual void CreateHandle();
  virtual void DestroyHandle();
  // A child moved, was resized, shown or hidden.
  virtual void ControlBoundsChanged(TControl*) {}
  void AdjustSize() override;
  virtual void KeyDown(uint16_t& key, TShiftState shift) { OnKeyDown(this, key, shift); }
  virtual void KeyPress(char& key) { OnKeyPress(this, key); }
  virtual void KeyUp(uint16_t& key, TShiftState shift) { OnKeyUp(this, key, shift); }
  // A key down in a control this one observes, before that control has it.
  virtual void ObservedKeyDown(TWinControl* /*sender*/, uint16_t& /*key*/, TShiftState /*shift*/) {}
  void Notification(TComponent* component, TOperation operation) override;
  virtual void DoEnter() { OnEnter(this); }
  virtual void DoExit() { OnExit(this); }
  // Fills the client area with the brush; WM_ERASEBKGND.
  virtual void EraseBackground(TCanvas& canvas);
  // Draws the non-client parts (scroll bars, borders) in window coordinates.
  virtual void PaintNonClient(TDeviceContext& dc, const raster::Region& clip);
  virtual void PaintWindow(TCanvas& canvas);
  // The rectangle of this control's client area in its window's surface.
  TRect ClientRectInWindow() const;
  TRect FrameRectInWindow() const;
  void InvalidateWindowRect(const TRect& windowRect);
  // Marks two rectangles in client coordinates as needing paint, with the window and the
  // client area found once for both.
  void InvalidateClientRects(const TRect& first, const TRect& second);

 private:
  friend class TControl;
  friend class TControlCanvas;
  friend class TCustomForm;
  friend class TPopupWindow;
  friend class TScrollingWinControl;
  std::vector<TControl*> FControls;
  bool FAligning = false;  // the children's own moves while they are laid out ask for nothing more
  std::vector<TWinControl*> FTabList;
  std::vector<TWinControl*> FKeyObservers;
  HWND FHandle = 0;
  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TControlCanvas> FPaintCanvas;  // erases the control at each paint, kept between paints
  bool FTabStop = false;
  int32_t FTabOrder = -1;
  bool FDockSite = false;
  bool FUseDockManager = false;
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  bool FAutoSize = false;
  void ColorChanged(TObject*);
  void ParentCtl3DChanged();
  // Moves the control to the place in its parent's tab list, kept within the list.
  void UpdateTabOrder(int32_t value);
  // Puts the children at the places read for them.
  void FixupTabList();
  // The control, hidden, disabled or going, gives up the focus of its form.
  void RemoveFocus(bool removing);

};

// A windowed control that paints itself on its own canvas.
class TCustomControl : public TWinControl {
  VCL_CLASS(TCustomControl, TWinControl)
 public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  TCanvas* Canvas() const { return FCanvas.get(); }

 protected:
  void PaintWindow(TCanvas& canvas) override;
  void Paint() override {}

 private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

VCL_ENUM(TScrollBarKind, uint8_t, sbHorizontal, sbVertical)

class TScrollingWinControl;

// One scroll bar of a scrolling control: position and range follow the children.
class TControlScrollBar : public TPersistent {
  VCL_CLASS(TControlScrollBar, TPersistent)
 public:
  TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind) : FControl(control), FKind(kind) {}
  TScrollBarKind Kind() const { return FKind; }
  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t value);
  int32_t Range() const { return FRange; }
  void SetRange(int32_t value);
  int32_t Increment() const { return FIncrement; }
  void SetIncrement(int32_t value) { FIncrement = value > 0 ? value : 1; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  // Shown: visible, and the range exceeds the client size.
  bool IsScrollBarVisible() const;
  int32_t ControlSize() const;
  TScrollingWinControl* Control() const { return FControl; }
  void Assign(const TPersistent* source) override;

 private:
  friend class TScrollingWinControl;
  TScrollingWinControl* FControl;
  TScrollBarKind FKind;
  int32_t FPosition = 0;
  int32_t FRange = 0;
  int32_t FIncrement = 8;
  bool FVisible = true;
};

constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;

struct TScrollBarGeometry;
class TScrollBarTracker;

class TScrollingWinControl : public TWinControl {
  VCL_CLASS(TScrollingWinControl, TWinControl)
 public:
  explicit TScrollingWinControl(TComponent* owner);
  ~TScrollingWinControl() override;
  TControlScrollBar* HorzScrollBar() const { return FHorz.get(); }
  TControlScrollBar* VertScrollBar() const { return FVert.get(); }
  void SetHorzScrollBar(TControlScrollBar* v) { FHorz->Assign(v); }
  void SetVertScrollBar(TControlScrollBar* v) { FVert->Assign(v); }
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool value);
  // Moves every child by (dx, dy) and repaints.
  void ScrollBy(int dx, int dy);
  void ScrollInView(TControl* control);
  TRect NonClientInsets() const override;
  void Dispatch(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;
  void AlignControls(TControl* control, TRect& rect) override;
  // Recomputes the ranges from the children's bounds.
  void UpdateScrollRanges();

 protected:
  void PaintNonClient(TDeviceContext& dc, const raster::Region& clip) override;
  // The vertical bar, when it shows, moves by its increment a row.
  bool ScrollByWheel(int lines) override;
  // A scroll bar's request (SB_LINEUP ...): lines by the increment, pages by nine tenths.
  virtual void ScrollMessage(TScrollBarKind kind, int code, int position);
  // The ranges follow the children wherever they go.
  void ControlBoundsChanged(TControl* control) override { ChildExtentChanged(control); }

 private:
  friend class TControlScrollBar;
  // How far the children reach along one axis, in scrolled-to-the-start coordinates, and
  // how many reach exactly that far; the reach drops only when the last of them goes. Those
  // children carry the axis's mark, so a child's notice finds out at once whether it was one,
  // and a new farthest reach unmarks the others by taking a new mark.
  struct TChildReach {
    explicit TChildReach(int axis);
    const int Axis;  // the index of the children's marks: 0 horizontal, 1 vertical
    int32_t Max = 0;
    int Holders = 0;
    uint64_t Mark;
    // Starts a count over: no child holds the new mark yet.
    void Restart(int32_t max);
    void Hold(TControl* child);
    // False when the reach has to be counted again over all children.
    bool Update(TControl* child, bool counted, int32_t reach);
  };
  // The ranges after one child moved, was resized, shown, hidden, inserted or removed: the
  // same as UpdateScrollRanges, visiting the other children only for an axis whose farthest
  // child drew back.
  void ChildExtentChanged(TControl* child);
  // How far a child reaches along an axis, in scrolled-to-the-start coordinates.
  int32_t ReachOf(const TControl* child, bool horizontal) const;
  // Counts one axis again over all children.
  void CountReach(TChildReach& reach, bool horizontal);
  // Gives the scroll bars the ranges of the reaches.
  void ApplyRanges();
  // The bar shown on one side, in client coordinates; nullopt when it is hidden.
  std::optional<TScrollBarGeometry> BarOf(bool vertical) const;
  std::unique_ptr<TControlScrollBar> FHorz;
  std::unique_ptr<TControlScrollBar> FVert;
  std::unique_ptr<TScrollBarTracker> FTracker;
  bool FAutoScroll = true;
  bool FUpdatingRanges = false;
  // The reaches hold for the children's bounds since the last UpdateScrollRanges.
  bool FReachKnown = false;
  TChildReach FRight{0};
  TChildReach FBottom{1};
};

// The control under a screen point, disabled ones included when asked.
TControl* FindDragTarget(TPoint pos, bool allowDisabled);

// A hint is "short|long": the short part shows in the hint window, the long part is the
// application's Hint while the pointer is over the control. Without a bar both are the whole.
std::string GetShortHint(const std::string& hint);
std::string GetLongHint(const std::string& hint);

// What a hint is about to show; CM_HINTSHOW hands it to the control, which may change it.
struct THintInfo {
  TControl* HintControl = nullptr;
  TPoint HintPos;              // the hint window's top-left corner on the screen
  int32_t HintMaxWidth = 0;    // the text wraps at this width
  TColor HintColor = clInfoBk;
  TRect CursorRect;            // client coordinates: the hint stays while the pointer is inside
  TPoint CursorPos;            // the pointer in client coordinates
  int32_t ReshowTimeout = 0;   // above 0: the hint is asked for again after this many ms
  int32_t HideTimeout = 0;     // the hint goes after this many ms
  std::string HintStr;         // empty shows nothing
  void* HintData = nullptr;
};
// The control of a window handle, or nullptr.
TWinControl* FindControl(HWND handle);
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);
// The form a control stands on, or nullptr.
class TCustomForm* GetParentForm(const TControl* control);

}  // namespace vcl

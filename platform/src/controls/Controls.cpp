// TControl: bounds, appearance, parent relations and the mouse handling all controls share.
#include "vcl/Controls.h"

#include <algorithm>
#include <cstdlib>

#include "controls/Dragging.h"
#include "forms/WindowManager.h"
#include "graphics/DeviceContext.h"
#include "vcl/Forms.h"

namespace vcl {

namespace {

TControl* gCaptureControl = nullptr;

const char* const kCursorNames[] = {"crDefault", "crNone", "crArrow", "crCross", "crIBeam", "crSize",
                                    "crSizeNESW", "crSizeNS", "crSizeNWSE", "crSizeWE", "crUpArrow",
                                    "crHourGlass", "crDrag", "crNoDrop", "crHSplit", "crVSplit",
                                    "crMultiDrag", "crSQLWait", "crNo", "crAppStart", "crHelp",
                                    "crHandPoint", "crSizeAll"};

}  // namespace

const TTypeInfo& CursorType() {
  static const TTypeInfo& type = IdentIntegerType(
      "TCursor",
      [](const std::string& ident, int64_t& value) {
        for (int i = 0; i < int(std::size(kCursorNames)); ++i)
          if (SameText(kCursorNames[i], ident)) {
            value = i == 5 ? crSizeAll : -i;  // crSize is the old name of crSizeAll
            return true;
          }
        return false;
      },
      [](int64_t value, std::string& ident) {
        if (value > 0 || value < -22 || value == -5) return false;
        ident = kCursorNames[-value];
        return true;
      },
      [] {
        std::vector<std::string> names(std::begin(kCursorNames), std::end(kCursorNames));
        names.erase(names.begin() + 5);  // crSize only reads
        return names;
      }());
  return type;
}

const TTypeInfo& CaptionType() { return StringType("TCaption"); }

TShiftState KeysToShiftState(uint32_t keys) {
  TShiftState s;
  if (keys & MK_SHIFT) s << TShiftStateItem::ssShift;
  if (keys & MK_CONTROL) s << TShiftStateItem::ssCtrl;
  if (keys & MK_LBUTTON) s << TShiftStateItem::ssLeft;
  if (keys & MK_RBUTTON) s << TShiftStateItem::ssRight;
  if (keys & MK_MBUTTON) s << TShiftStateItem::ssMiddle;
  if (Application && Application->AltDown()) s << TShiftStateItem::ssAlt;
  return s;
}

uint32_t ShiftStateToKeys(TShiftState shift) {
  uint32_t keys = 0;
  if (shift.Contains(TShiftStateItem::ssShift)) keys |= MK_SHIFT;
  if (shift.Contains(TShiftStateItem::ssCtrl)) keys |= MK_CONTROL;
  if (shift.Contains(TShiftStateItem::ssLeft)) keys |= MK_LBUTTON;
  if (shift.Contains(TShiftStateItem::ssRight)) keys |= MK_RBUTTON;
  if (shift.Contains(TShiftStateItem::ssMiddle)) keys |= MK_MBUTTON;
  return keys;
}

// ---------------------------------------------------------------------------------------

VCL_CLASS_INFO(TSizeConstraints) {
  b.Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).Default(0);
  b.Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).Default(0);
  b.Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).Default(0);
  b.Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).Default(0);
}

static void StoreLimit(int32_t& field, int32_t value, TSizeConstraints* self) {
  value = std::max(0, value);
  if (field == value) return;
  field = value;
  self->OnChange(self);
}
void TSizeConstraints::SetMaxHeight(int32_t v) { StoreLimit(FMaxHeight, v, this); }
void TSizeConstraints::SetMaxWidth(int32_t v) { StoreLimit(FMaxWidth, v, this); }
void TSizeConstraints::SetMinHeight(int32_t v) { StoreLimit(FMinHeight, v, this); }
void TSizeConstraints::SetMinWidth(int32_t v) { StoreLimit(FMinWidth, v, this); }

void TSizeConstraints::Assign(const TPersistent* source) {
  if (auto* o = dynamic_cast<const TSizeConstraints*>(source)) {
    FMaxHeight = o->FMaxHeight;
    FMaxWidth = o->FMaxWidth;
    FMinHeight = o->FMinHeight;
    FMinWidth = o->FMinWidth;
    OnChange(this);
    return;
  }
  TPersistent::Assign(source);
}

// ---------------------------------------------------------------------------------------

VCL_CLASS_INFO(TBasicAction) {
  b.Property("Caption", &TBasicAction::Caption, &TBasicAction::SetCaption).Type(CaptionType());
  b.Property("Enabled", &TBasicAction::Enabled, &TBasicAction::SetEnabled).Default(true);
  b.Property("Hint", &TBasicAction::Hint, &TBasicAction::SetHint);
  b.Property("OnExecute", &TBasicAction::OnExecute);
}

TBasicAction::~TBasicAction() {
  for (TControl* c : std::vector<TControl*>(FClients)) c->SetAction(nullptr);
}

void TBasicAction::SetCaption(const std::string& value) {
  if (FCaption == value) return;
  FCaption = value;
  Changed();
}
void TBasicAction::SetEnabled(bool value) {
  if (FEnabled == value) return;
  FEnabled = value;
  Changed();
}
void TBasicAction::SetHint(const std::string& value) {
  if (FHint == value) return;
  FHint = value;
  Changed();
}
void TBasicAction::Changed() {
  for (TControl* c : FClients) c->ActionChanged();
}
bool TBasicAction::Execute() {
  if (!OnExecute || !FEnabled) return false;
  OnExecute(this);
  return true;
}

// ---------------------------------------------------------------------------------------
// TControl

VCL_CLASS_INFO(TControl) {
  b.Property("Left", &TControl::Left, &TControl::SetLeft);
  b.Property("Top", &TControl::Top, &TControl::SetTop);
  b.Property("Width", &TControl::Width, &TControl::SetWidth);
  b.Property("Height", &TControl::Height, &TControl::SetHeight);
  b.Property("Cursor", &TControl::Cursor, &TControl::SetCursor).Type(CursorType()).Default(crDefault);
  b.Property("Hint", &TControl::Hint, &TControl::SetHint);
  // Declared for descendants to publish in their own order.
  b.Property("Action", &TControl::Action, &TControl::SetAction).Unpublished();
  b.Property("Align", &TControl::Align, &TControl::SetAlign).Default(TAlign::alNone).Unpublished();
  b.Property("Anchors", &TControl::Anchors, &TControl::SetAnchors)
      .Default(TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop})
      .Unpublished();
  b.Property("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode).Stored(&TControl::IsBiDiModeStored).Unpublished();
  b.Property("Caption", &TControl::Caption, &TControl::SetCaption).Type(CaptionType()).Unpublished();
  b.Property("Color", &TControl::Color, &TControl::SetColor).Type(ColorType()).Default(clWindow).Stored(&TControl::IsColorStored).Unpublished();
  b.Property("Constraints", &TControl::Constraints, &TControl::SetConstraints).Unpublished();
  b.Property("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor).Type(CursorType()).Default(crDrag).Unpublished();
  b.Property("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(TDragKind::dkDrag).Unpublished();
  b.Property("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(TDragMode::dmManual).Unpublished();
  b.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true).Unpublished();
  b.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored).Unpublished();
  b.Property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode).Default(true).Unpublished();
  b.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true).Unpublished();
  b.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true).Unpublished();
  b.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true).Unpublished();
  b.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu).Unpublished();
  b.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TControl::IsShowHintStored).Unpublished();
  b.Property("Text", &TControl::Text, &TControl::SetText).Type(CaptionType()).Unpublished();
  b.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true).Unpublished();
  b.Property("OnClick", &TControl::OnClick).Unpublished();
  b.Property("OnContextPopup", &TControl::OnContextPopup).Unpublished();
  b.Property("OnDblClick", &TControl::OnDblClick).Unpublished();
  b.Property("OnDragDrop", &TControl::OnDragDrop).Unpublished();
  b.Property("OnDragOver", &TControl::OnDragOver).Unpublished();
  b.Property("OnEndDock", &TControl::OnEndDock).Unpublished();
  b.Property("OnEndDrag", &TControl::OnEndDrag).Unpublished();
  b.Property("OnMouseDown", &TControl::OnMouseDown).Unpublished();
  b.Property("OnMouseMove", &TControl::OnMouseMove).Unpublished();
  b.Property("OnMouseUp", &TControl::OnMouseUp).Unpublished();
  b.Property("OnMouseWheel", &TControl::OnMouseWheel).Unpublished();
  b.Property("OnMouseWheelDown", &TControl::OnMouseWheelDown).Unpublished();
  b.Property("OnMouseWheelUp", &TControl::OnMouseWheelUp).Unpublished();
  b.Property("OnResize", &TControl::OnResize).Unpublished();
  b.Property("OnStartDock", &TControl::OnStartDock).Unpublished();
  b.Property("OnStartDrag", &TControl::OnStartDrag).Unpublished();
  b.Property("OnCanResize", &TControl::OnCanResize).Unpublished();
  b.Property("OnConstrainedResize", &TControl::OnConstrainedResize).Unpublished();
  // A control reacts only to the removal of its popup menu and its action, both of which it
  // subscribes to, so its owner tells it nothing about the other components.
  b.QuietNotification();
}

TControl::TControl(TComponent* owner)
    : TComponent(owner), FFont(std::make_unique<TFont>()) {
  FFont->OnChange = TNotifyEvent(this, &TControl::FontChanged);
  FControlStyle = {TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csSetCaption, TControlStyleItem::csDoubleClicks};
}

void TControl::BeforeDestruction() {
  TComponent::BeforeDestruction();
  DragControlDestroying(this);
  if (gCaptureControl == this) gCaptureControl = nullptr;
  if (Application) Application->ControlDestroying(this);
}

TControl::~TControl() {
  DragControlDestroying(this);
  if (gCaptureControl == this) gCaptureControl = nullptr;
  if (Application) Application->ControlDestroying(this);
  SetAction(nullptr);
  if (FParent) FParent->RemoveControl(this);
}

TSizeConstraints* TControl::Constraints() const {
  if (!FConstraints) FConstraints = std::make_unique<TSizeConstraints>();
  return FConstraints.get();
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* value) {
  if (auto* parent = dynamic_cast<TWinControl*>(value)) SetParent(parent);
}

void TControl::SetName(const std::string& value) {
  // A control whose caption still shows its name follows a rename.
  bool follow = FControlStyle.Contains(TControlStyleItem::csSetCaption) && FText == Name() &&
                !IsLoading();
  TComponent::SetName(value);
  if (follow) SetText(value);
}

void TControl::SetParent(TWinControl* value) {
  if (FParent == value) return;
  if (value == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (FParent) FParent->RemoveControl(this);
  if (value) {
    value->InsertControl(this);
    if (FParentFont) ParentFontChanged();
    if (FParentColor) ParentColorChanged();
    ParentShowHintChanged();
    Perform(CM_PARENTCTL3DCHANGED);
  }
}

bool TControl::CanResize(int32_t& newWidth, int32_t& newHeight) {
  bool resize = true;
  OnCanResize(this, newWidth, newHeight, resize);
  return resize;
}

void TControl::ConstrainedResize(int32_t& minWidth, int32_t& minHeight, int32_t& maxWidth, int32_t& maxHeight) {
  OnConstrainedResize(this, minWidth, minHeight, maxWidth, maxHeight);
}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  if ((width != FWidth || height != FHeight) && !CanResize(width, height)) {
    width = FWidth;
    height = FHeight;
  }
  int32_t minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
  if (FConstraints) {
    minWidth = FConstraints->MinWidth();
    minHeight = FConstraints->MinHeight();
    maxWidth = FConstraints->MaxWidth();
    maxHeight = FConstraints->MaxHeight();
  }
  ConstrainedResize(minWidth, minHeight, maxWidth, maxHeight);
  if (minWidth > 0) width = std::max(width, minWidth);
  if (maxWidth > 0) width = std::min(width, maxWidth);
  if (minHeight > 0) height = std::max(height, minHeight);
  if (maxHeight > 0) height = std::min(height, maxHeight);
  width = std::max(0, width);
  height = std::max(0, height);
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  TRect old = BoundsRect();
  bool sized = width != FWidth || height != FHeight;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  InvalidateMove(old);
  if (FParent && FAlign != TAlign::alNone && !IsLoading()) FParent->Realign(this);
  if (FParent) {
    FParent->ControlBoundsChanged(this);
    FParent->AdjustSize();
  }
  if (sized && !IsLoading()) Resize();
}

void TControl::SetClientWidth(int32_t value) { SetWidth(Width() - ClientWidth() + value); }
void TControl::SetClientHeight(int32_t value) { SetHeight(Height() - ClientHeight() + value); }

TPoint TControl::ClientOrigin() const {
  if (!FParent) return {FLeft, FTop};
  TPoint p = FParent->ClientOrigin();
  return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.X - o.X, p.Y - o.Y};
}

TPoint TControl::WindowOffset() const {
  if (!FParent) return {};
  TRect client = FParent->ClientRectInWindow();
  return {client.Left + FLeft, client.Top + FTop};
}

void TControl::SetVisible(bool value) {
  if (FVisible == value) return;
  if (!value) Invalidate();
  FVisible = value;
  Perform(CM_VISIBLECHANGED, value ? 1 : 0);
  if (value) Invalidate();
  if (FParent && FAlign != TAlign::alNone) FParent->Realign(this);
  if (FParent) {
    FParent->ControlBoundsChanged(this);
    FParent->AdjustSize();
  }
}

bool TControl::Showing() const {
  if (!FVisible) return false;
  if (FParent) return FParent->Showing();
  return true;
}

void TControl::SetEnabled(bool value) {
  if (FEnabled == value) return;
  FEnabled = value;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetCaption(const std::string& value) {
  if (FText == value) return;
  FText = value;
  Perform(CM_TEXTCHANGED);
}

void TControl::FontChanged(TObject*) {
  if (!FUpdatingParentFont) FParentFont = false;
  Perform(CM_FONTCHANGED);
}

void TControl::ParentFontChanged() {
  if (!FParent) return;
  FUpdatingParentFont = true;
  FFont->Assign(FParent->Font());
  FUpdatingParentFont = false;
  FParentFont = true;
}

void TControl::SetParentFont(bool value) {
  if (FParentFont == value) return;
  FParentFont = value;
  if (value) ParentFontChanged();
}

void TControl::SetColor(TColor value) {
  if (FColor != value) {
    FColor = value;
    FParentColor = false;
    Perform(CM_COLORCHANGED);
  } else {
    FParentColor = false;
  }
}

void TControl::ParentColorChanged() {
  if (!FParent) return;
  if (FColor != FParent->Color()) {
    FColor = FParent->Color();
    Perform(CM_COLORCHANGED);
  }
  FParentColor = true;
}

void TControl::SetParentColor(bool value) {
  if (FParentColor == value) return;
  FParentColor = value;
  if (value) ParentColorChanged();
}

void TControl::SetShowHint(bool value) {
  if (FShowHint == value) return;
  FShowHint = value;
  FParentShowHint = false;
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value) {
  if (FParentShowHint == value) return;
  FParentShowHint = value;
  if (!IsLoading()) ParentShowHintChanged();
}

// An inherited ShowHint follows the parent's and goes on to the controls inside.
void TControl::ParentShowHintChanged() {
  if (!FParentShowHint || !FParent) return;
  SetShowHint(FParent->ShowHint());
  FParentShowHint = true;
}

void TControl::SetCursor(TCursor value) {
  if (FCursor == value) return;
  FCursor = value;
  Perform(CM_CURSORCHANGED);
}

void TControl::SetPopupMenu(TPopupMenu* value) {
  if (FPopupMenu == value) return;
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = value;
  if (value) value->FreeNotification(this);
}

void TControl::SetAction(TBasicAction* value) {
  if (FAction == value) return;
  if (FAction) {
    auto& clients = FAction->FClients;
    clients.erase(std::remove(clients.begin(), clients.end(), this), clients.end());
    FAction->RemoveFreeNotification(this);
  }
  FAction = value;
  if (value) {
    value->FClients.push_back(this);
    value->FreeNotification(this);
    ActionChanged();
  }
}

void TControl::ActionChanged() {
  if (!FAction) return;
  SetCaption(FAction->Caption());
  SetEnabled(FAction->Enabled());
  SetHint(FAction->Hint());
}

void TControl::SetAnchors(TAnchors value) { FAnchors = value; }

// A control turned from a side to a neighbouring one (left to top, say) trades its width and
// height, so that a bar along one side becomes a bar along the other.
void TControl::SetAlign(TAlign value) {
  if (FAlign == value) return;
  auto acrossRows = [](TAlign a) { return a == TAlign::alTop || a == TAlign::alBottom; };
  auto acrossColumns = [](TAlign a) { return a == TAlign::alLeft || a == TAlign::alRight; };
  const bool turned = (acrossRows(FAlign) && acrossColumns(value)) || (acrossColumns(FAlign) && acrossRows(value));
  FAlign = value;
  if (turned && !IsLoading()) SetBounds(FLeft, FTop, FHeight, FWidth);
  RequestAlign();
}

void TControl::RequestAlign() {
  if (FParent && !IsLoading()) FParent->Realign(this);
}

void TControl::SetBiDiMode(TBiDiMode value) {
  FParentBiDiMode = false;
  if (FBiDiMode == value) return;
  FBiDiMode = value;
  Perform(CM_BIDIMODECHANGED);
}

void TControl::SetParentBiDiMode(bool value) {
  if (FParentBiDiMode == value) return;
  FParentBiDiMode = value;
  if (value && FParent) FBiDiMode = FParent->BiDiMode();
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == FPopupMenu) FPopupMenu = nullptr;
  if (component == FAction) {
    auto& clients = FAction->FClients;
    clients.erase(std::remove(clients.begin(), clients.end(), this), clients.end());
    FAction = nullptr;
  }
}

bool TControl::MouseCapture() const { return gCaptureControl == this; }
void TControl::SetMouseCapture(bool value) {
  if (value) SetCaptureControl(this);
  else if (gCaptureControl == this) SetCaptureControl(nullptr);
}

void TControl::InvalidateControl(const TRect& bounds, bool) {
  if (!FParent || !FVisible) return;
  TRect client = FParent->ClientRectInWindow();
  TRect r = bounds;
  OffsetRect(r, client.Left, client.Top);
  FParent->InvalidateWindowRect(r);
}

// A shown child marks its old and new places on the parent as one step, as a box of many
// children moves them one by one; otherwise the old place needs nothing and the control
// marks its new one as it would by itself.
void TControl::InvalidateMove(const TRect& old) {
  if (FParent && FVisible) FParent->InvalidateClientRects(old, BoundsRect());
  else Invalidate();
}

void TControl::Invalidate() { InvalidateControl(BoundsRect(), FControlStyle.Contains(TControlStyleItem::csOpaque)); }

void TControl::Update() {
  if (FParent) FParent->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::BringToFront() {
  if (!FParent) return;
  auto& list = FParent->FControls;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.push_back(this);
  Invalidate();
}

void TControl::SendToBack() {
  if (!FParent) return;
  auto& list = FParent->FControls;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.insert(list.begin(), this);
  Invalidate();
}

intptr_t TControl::Perform(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  TMessage m{msg, wParam, lParam, 0};
  Dispatch(m);
  return m.Result;
}

void TControl::WMMouseButton(TMessage& message, TMouseButton button, bool down, bool dblclick) {
  TWMMouse mouse(message);
  int x = mouse.XPos(), y = mouse.YPos();
  TShiftState shift = KeysToShiftState(mouse.Keys());
  if (down) {
    if (dblclick) {
      if (FControlStyle.Contains(TControlStyleItem::csCaptureMouse)) SetMouseCapture(true);
      if (button == TMouseButton::mbLeft && FControlStyle.Contains(TControlStyleItem::csClickEvents)) DblClick();
      MouseDown(button, shift + TShiftState{TShiftStateItem::ssDouble}, x, y);
      return;
    }
    if (FControlStyle.Contains(TControlStyleItem::csCaptureMouse)) SetMouseCapture(true);
    if (button == TMouseButton::mbLeft && FControlStyle.Contains(TControlStyleItem::csClickEvents))
      FControlState.Include(TControlStateItem::csClicked);
    MouseDown(button, shift, x, y);
    return;
  }
  if (FControlStyle.Contains(TControlStyleItem::csCaptureMouse)) SetMouseCapture(false);
  if (button == TMouseButton::mbLeft && FControlState.Contains(TControlStateItem::csClicked)) {
    FControlState.Exclude(TControlStateItem::csClicked);
    if (ClientRect().Contains({x, y})) Click();
  }
  // The release of the right button asks for the context menu, before OnMouseUp hears it.
  if (button == TMouseButton::mbRight && !IsDesigning()) {
    TPoint p = ClientToScreen({x, y});
    Perform(WM_CONTEXTMENU, 0, MakeLParam(p.X, p.Y));
  }
  MouseUp(button, shift, x, y);
}

// The request's point is on screen; -1, -1 (a request from the keyboard) stays as it is. A
// request the control leaves goes on to its parent, as does one from a point outside it.
void TControl::WMContextMenu(TMessage& message) {
  if (message.Result != 0 || IsDesigning()) return;
  TWMMouse at(message);
  TPoint pos{at.XPos(), at.YPos()};
  const bool keyboard = pos.X == -1 && pos.Y == -1;
  if (!keyboard) pos = ScreenToClient(pos);
  if (keyboard || ClientRect().Contains(pos)) {
    bool handled = false;
    DoContextPopup(pos, handled);
    if (handled) message.Result = 1;
  }
  if (message.Result == 0 && FParent) FParent->Dispatch(message);
}

// A request from the keyboard opens the menu at the control's top-left corner.
void TControl::DoContextPopup(TPoint mousePos, bool& handled) {
  OnContextPopup(this, mousePos, handled);
  if (handled || !FPopupMenu || !FPopupMenu->AutoPopup()) return;
  if (mousePos.X == -1 && mousePos.Y == -1) mousePos = {};
  TPoint p = ClientToScreen(mousePos);
  FPopupMenu->SetPopupComponent(this);
  FPopupMenu->Popup(p.X, p.Y);
  handled = true;
}

// The desktop gives the turn to the focused control; unless a handler on the way took it,
// the control scrolls, or the first parent that has something to scroll does.
void TControl::WMMouseWheel(TMessage& message) {
  MouseWheelHandler(message);
  if (message.Result != 0) return;
  const int notches = TWMMouseWheel(message).WheelDelta() / WHEEL_DELTA;
  if (notches == 0) return;
  for (TControl* c = this; c; c = c->FParent)
    if (c->ScrollByWheel(-notches * kWheelScrollLines)) {
      message.Result = 1;
      return;
    }
}

void TControl::MouseWheelHandler(TMessage& message) {
  TControl* form = GetParentForm(this);
  if (form && form != this) form->MouseWheelHandler(message);
  else message.Result = Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
}

void TControl::CMMouseWheel(TMessage& message) {
  TWMMouseWheel wheel(message);
  message.Result = 0;
  if (DoMouseWheel(KeysToShiftState(wheel.Keys()), wheel.WheelDelta(), {wheel.XPos(), wheel.YPos()}))
    message.Result = 1;
  else if (FParent)
    message.Result = FParent->Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
}

bool TControl::DoMouseWheel(TShiftState shift, int32_t wheelDelta, TPoint mousePos) {
  bool handled = false;
  OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
  if (handled) return true;
  // Each whole notch turned so far, the rest kept for the next turn.
  FWheelAccumulator += wheelDelta;
  while (std::abs(FWheelAccumulator) >= WHEEL_DELTA) {
    const bool down = FWheelAccumulator < 0;
    FWheelAccumulator += down ? WHEEL_DELTA : -WHEEL_DELTA;
    handled = down ? DoMouseWheelDown(shift, mousePos) : DoMouseWheelUp(shift, mousePos);
  }
  return handled;
}

bool TControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
  bool handled = false;
  OnMouseWheelDown(this, shift, mousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
  bool handled = false;
  OnMouseWheelUp(this, shift, mousePos, handled);
  return handled;
}

void TControl::WMMouseMove(TMessage& message) {
  TWMMouse mouse(message);
  MouseMove(KeysToShiftState(mouse.Keys()), mouse.XPos(), mouse.YPos());
}

void TControl::Dispatch(TMessage& m) {
  if (DragMessage(this, m)) return;
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // An automatic drag takes the press: it starts at once and the press goes no further.
      if (FDragMode == TDragMode::dmAutomatic && !IsDesigning()) {
        BeginDrag(true);
        return;
      }
      WMMouseButton(m, TMouseButton::mbLeft, true, m.Msg == WM_LBUTTONDBLCLK);
      return;
    case WM_LBUTTONUP: WMMouseButton(m, TMouseButton::mbLeft, false, false); return;
    case WM_CONTEXTMENU: WMContextMenu(m); return;
    case WM_RBUTTONDOWN: WMMouseButton(m, TMouseButton::mbRight, true, false); return;
    case WM_RBUTTONUP: WMMouseButton(m, TMouseButton::mbRight, false, false); return;
    case WM_RBUTTONDBLCLK: WMMouseButton(m, TMouseButton::mbRight, true, true); return;
    case WM_MBUTTONDOWN: WMMouseButton(m, TMouseButton::mbMiddle, true, false); return;
    case WM_MBUTTONUP: WMMouseButton(m, TMouseButton::mbMiddle, false, false); return;
    case WM_MBUTTONDBLCLK: WMMouseButton(m, TMouseButton::mbMiddle, true, true); return;
    case WM_MOUSEMOVE: WMMouseMove(m); return;
    case WM_MOUSEWHEEL: WMMouseWheel(m); return;
    case CM_MOUSEWHEEL: CMMouseWheel(m); return;
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_COLORCHANGED: Invalidate(); return;
    case CM_PARENTFONTCHANGED:
      if (FParentFont) ParentFontChanged();
      return;
    case CM_PARENTCOLORCHANGED:
      if (FParentColor) ParentColorChanged();
      return;
    case CM_PARENTSHOWHINTCHANGED: ParentShowHintChanged(); return;
    case CM_HITTEST: m.Result = HTCLIENT; return;
    default: TComponent::Dispatch(m);
  }
}

void TControl::Loaded() {
  TComponent::Loaded();
  if (FParent) {
    if (FParentFont) ParentFontChanged();
    if (FParentColor) ParentColorChanged();
  }
  if (FAlign != TAlign::alNone && FParent) FParent->Realign();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) { OnMouseMove(this, shift, x, y); }
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) { OnMouseUp(this, button, shift, x, y); }

void TControl::Click() {
  // A handler of its own wins over the action's, unless it is the action's handler itself.
  if (OnClick && (!FAction || !(OnClick == FAction->OnExecute))) {
    OnClick(this);
    return;
  }
  if (FAction && !IsDesigning()) {
    FAction->Execute();
    return;
  }
  OnClick(this);
}

void TControl::DblClick() { OnDblClick(this); }

void TControl::ApplyAnchors(const TRect& oldClient, const TRect& newClient) {
  int dw = newClient.Width() - oldClient.Width(), dh = newClient.Height() - oldClient.Height();
  if (dw == 0 && dh == 0) return;
  int left = FLeft, top = FTop, width = FWidth, height = FHeight;
  bool l = FAnchors.Contains(TAnchorKind::akLeft), r = FAnchors.Contains(TAnchorKind::akRight);
  bool t = FAnchors.Contains(TAnchorKind::akTop), b = FAnchors.Contains(TAnchorKind::akBottom);
  if (r && l) width += dw;
  else if (r) left += dw;
  else if (!l) left += dw / 2;
  if (b && t) height += dh;
  else if (b) top += dh;
  else if (!t) top += dh / 2;
  SetBounds(left, top, width, height);
}

// ---------------------------------------------------------------------------------------

TControl* GetCaptureControl() { return gCaptureControl; }

void SetCaptureControl(TControl* control) {
  if (gCaptureControl == control) return;
  TControl* old = gCaptureControl;
  gCaptureControl = control;
  if (old) old->Perform(WM_CAPTURECHANGED);
}

TCustomForm* GetParentForm(const TControl* control) {
  const TControl* c = control;
  while (c && c->Parent()) c = c->Parent();
  return c ? dynamic_cast<TCustomForm*>(const_cast<TControl*>(c)) : nullptr;
}

}  // namespace vcl

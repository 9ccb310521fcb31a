// Forms: top-level windows with their frame, caption, showing, closing and modal loops.
#include "vcl/Forms.h"

#include <algorithm>

#include "backend.h"
#include "controls/MenuBar.h"
#include "controls/MenuTracking.h"
#include "controls/Publishing.h"
#include "forms/WindowManager.h"
#include "graphics/DeviceContext.h"
#include "vcl/DesignIntf.h"
#include "vcl/MultiMon.h"
#include "vcl/Resources.h"

namespace vcl {

using raster::RgbToPixel;

// Modal results are written as numbers, as form files have them; the names read too.
const TTypeInfo& ModalResultType() {
  static const char* const names[] = {"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry",
                                      "mrIgnore", "mrYes", "mrNo", "mrAll", "mrNoToAll",
                                      "mrYesToAll"};
  static const TTypeInfo& type = IdentIntegerType(
      "TModalResult",
      [](const std::string& ident, int64_t& value) {
        for (int i = 0; i < int(std::size(names)); ++i)
          if (SameText(names[i], ident)) return value = i, true;
        return false;
      },
      [](int64_t, std::string&) { return false; }, std::vector<std::string>(std::begin(names), std::end(names)));
  return type;
}

// A form reacts only to its menus and object menu item going, which it subscribes to.
VCL_CLASS_INFO(TCustomForm) { b.QuietNotification(); }

VCL_CLASS_INFO(TForm) {
  b.Publish("Action");
  b.Property("ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl);
  b.Publish("Align");
  b.Property("AlphaBlend", &TForm::AlphaBlend, &TForm::SetAlphaBlend).Default(false);
  b.Property("AlphaBlendValue", &TForm::AlphaBlendValue, &TForm::SetAlphaBlendValue).Default(255);
  PublishAll(b, {"Anchors", "AutoScroll", "AutoSize", "BiDiMode"});
  b.Property("BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons)
      .Default(TBorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize});
  b.Property("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle).Default(TFormBorderStyle::bsSizeable);
  b.Property("BorderWidth", &TForm::BorderWidth, &TForm::SetBorderWidth).Type(IntegerType("TBorderWidth")).Default(0);
  b.Publish("Caption");
  b.Property("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight).Stored([](const TForm* f) { return !f->AutoScroll(); });
  b.Property("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth).Stored([](const TForm* f) { return !f->AutoScroll(); });
  b.Publish("Color");
  b.Property("TransparentColor", &TForm::TransparentColor, &TForm::SetTransparentColor).Default(false);
  b.Property("TransparentColorValue", &TForm::TransparentColorValue, &TForm::SetTransparentColorValue)
      .Type(ColorType())
      .Default(clBlack);
  PublishAll(b, {"Constraints", "Ctl3D", "UseDockManager"});
  b.Property("DefaultMonitor", &TForm::DefaultMonitor, &TForm::SetDefaultMonitor).Default(TDefaultMonitor::dmActiveForm);
  PublishAll(b, {"DockSite", "DragKind", "DragMode", "Enabled"});
  b.Publish("ParentFont").Default(false);
  b.Publish("Font");
  b.Property("FormStyle", &TForm::FormStyle, &TForm::SetFormStyle).Default(TFormStyle::fsNormal);
  b.Property("HelpFile", &TForm::HelpFile, &TForm::SetHelpFile);
  b.Publish("HorzScrollBar");
  b.Property("Icon", &TForm::Icon, &TForm::SetIcon);
  b.Property("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview).Default(false);
  b.Property("Menu", &TForm::Menu, &TForm::SetMenu);
  b.Property("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder);
  b.Property("ObjectMenuItem", &TForm::ObjectMenuItem, &TForm::SetObjectMenuItem);
  b.Publish("ParentBiDiMode");
  b.Property("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch).Stored(false);  // written last
  b.Publish("PopupMenu");
  b.Property("Position", &TForm::Position, &TForm::SetPosition).Default(TPosition::poDesigned);
  b.Property("PrintScale", &TForm::PrintScale, &TForm::SetPrintScale).Default(TPrintScale::poProportional);
  b.Property("Scaled", &TForm::Scaled, &TForm::SetScaled).Default(true);
  b.Publish("ShowHint");
  b.Property("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight).Stored(false);  // written last
  b.Publish("VertScrollBar");
  b.Publish("Visible").Default(false);
  b.Property("WindowState", &TForm::WindowState, &TForm::SetWindowState).Default(TWindowState::wsNormal);
  b.Property("WindowMenu", &TForm::WindowMenu, &TForm::SetWindowMenu);
  b.Property("OnActivate", &TForm::OnActivate);
  b.Publish("OnCanResize");
  b.Publish("OnClick");
  b.Property("OnClose", &TForm::OnClose);
  b.Property("OnCloseQuery", &TForm::OnCloseQuery);
  PublishAll(b, {"OnConstrainedResize", "OnContextPopup"});
  b.Property("OnCreate", &TForm::OnCreate);
  b.Publish("OnDblClick");
  b.Property("OnDestroy", &TForm::OnDestroy);
  b.Property("OnDeactivate", &TForm::OnDeactivate);
  PublishAll(b, {"OnDockDrop", "OnDockOver", "OnDragDrop", "OnDragOver", "OnEndDock", "OnGetSiteInfo"});
  b.Property("OnHide", &TForm::OnHide);
  b.Property("OnHelp", &TForm::OnHelp);
  PublishAll(b, {"OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
  PublishAll(b, {"OnMouseWheel", "OnMouseWheelDown", "OnMouseWheelUp"});
  b.Property("OnPaint", &TForm::OnPaint);
  b.Publish("OnResize");
  b.Property("OnShortCut", &TForm::OnShortCut);
  b.Property("OnShow", &TForm::OnShow);
  PublishAll(b, {"OnStartDock", "OnUnDock"});
}

VCL_CLASS_INFO(TDataModule) {
  b.Property("OldCreateOrder", &TDataModule::OldCreateOrder, &TDataModule::SetOldCreateOrder);
  b.Property("OnCreate", &TDataModule::OnCreate);
  b.Property("OnDestroy", &TDataModule::OnDestroy);
}

// A whole number of 0 or more that a form file keeps after the published properties.
static void DefineCount(TFiler& filer, const char* name, int32_t& value, bool stored) {
  filer.DefineProperty(
      name,
      [&value](const TFormValue& v) {
        if (v.kind != TFormValue::Kind::Integer) throw EReadError("Invalid property value");
        if (v.Int < 0 || v.Int > INT32_MAX) throw ERangeError(Format("Invalid property value: %lld", (long long)v.Int));
        value = int32_t(v.Int);
      },
      [&value] {
        TFormValue v;
        v.kind = TFormValue::Kind::Integer;
        v.Int = value;
        return v;
      },
      stored);
}

// Left and Top come with every component's design position; Height and Width follow them.
void TDataModule::DefineProperties(TFiler& filer) {
  TComponent::DefineProperties(filer);
  DefineCount(filer, "Height", FDesignSize.Y, FDesignSize.Y != 0);
  DefineCount(filer, "Width", FDesignSize.X, FDesignSize.X != 0);
}

// A form's resolution and text height close its own properties, after its events.
void TCustomForm::DefineProperties(TFiler& filer) {
  TScrollingWinControl::DefineProperties(filer);
  DefineCount(filer, "PixelsPerInch", FPixelsPerInch, true);
  DefineCount(filer, "TextHeight", FTextHeight, true);
}

TCustomForm::TCustomForm(TComponent* owner)
    : TScrollingWinControl(owner), FIcon(std::make_unique<TIcon>()), FCanvas(std::make_unique<TControlCanvas>(this)) {
  FControlStyle = {TControlStyleItem::csAcceptsControls, TControlStyleItem::csCaptureMouse,
                   TControlStyleItem::csClickEvents, TControlStyleItem::csSetCaption,
                   TControlStyleItem::csDoubleClicks};
  FVisible = false;
  FParentFont = false;
  FParentColor = false;
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
  if (Screen) Screen->FForms.push_back(this);
}

void TCustomForm::BeforeDestruction() {
  if (!IsDestroying()) {
    OnDestroy(this);
    SetActive(false);
  }
  TScrollingWinControl::BeforeDestruction();
}

TCustomForm::~TCustomForm() {
  if (Screen) {
    auto& forms = Screen->FForms;
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    if (Screen->FFocusedForm == this) Screen->FFocusedForm = nullptr;
  }
  if (Application && Application->FMainForm == this) Application->FMainForm = nullptr;
  // The controls go while the window still exists; then the window.
  while (!FControls.empty()) {
    TControl* child = FControls.back();
    RemoveControl(child);
    child->Free();
  }
  DestroyHandle();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  if (HandleAllocated()) {
    // The frame changes the window's kind: make it anew.
    bool visible = Visible();
    DestroyHandle();
    if (visible) {
      HandleNeeded();
      VisibleChanging(true);
    }
  }
  Invalidate();
}

void TCustomForm::SetBorderWidth(int32_t value) {
  value = std::max(0, value);
  if (FBorderWidth == value) return;
  FBorderWidth = value;
  Realign();
  Invalidate();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
  if (FFormStyle == value) return;
  FFormStyle = value;
  if (forms::TWindowRecord* w = forms::TWindowManager::Instance().Find(FHandle)) {
    if (value == TFormStyle::fsStayOnTop) w->ExStyle |= WS_EX_TOPMOST;
    else w->ExStyle &= ~WS_EX_TOPMOST;
    if (w->Native) backend::CurrentDesktop().SetTopmost(w->Native, value == TFormStyle::fsStayOnTop);
  }
}

void TCustomForm::SetAlphaBlend(bool value) {
  if (FAlphaBlend == value) return;
  FAlphaBlend = value;
  SetLayeredAttribs();
}

void TCustomForm::SetAlphaBlendValue(uint8_t value) {
  if (FAlphaBlendValue == value) return;
  FAlphaBlendValue = value;
  SetLayeredAttribs();
}

void TCustomForm::SetTransparentColor(bool value) {
  if (FTransparentColor == value) return;
  FTransparentColor = value;
  SetLayeredAttribs();
}

void TCustomForm::SetTransparentColorValue(TColor value) {
  if (FTransparentColorValue == value) return;
  FTransparentColorValue = value;
  SetLayeredAttribs();
}

// With either effect on, the window is layered with both attributes; with both off it is
// made opaque again.
void TCustomForm::SetLayeredAttribs() {
  if (IsDesigning() || !HandleAllocated()) return;
  uint32_t exStyle = uint32_t(GetWindowLong(FHandle, GWL_EXSTYLE));
  if (FAlphaBlend || FTransparentColor) {
    if (!(exStyle & WS_EX_LAYERED)) SetWindowLong(FHandle, GWL_EXSTYLE, int32_t(exStyle | WS_EX_LAYERED));
    SetLayeredWindowAttributes(FHandle, FTransparentColorValue, FAlphaBlendValue,
                               (FAlphaBlend ? LWA_ALPHA : 0) | (FTransparentColor ? LWA_COLORKEY : 0));
  } else if (exStyle & WS_EX_LAYERED) {
    SetWindowLong(FHandle, GWL_EXSTYLE, int32_t(exStyle & ~WS_EX_LAYERED));
    Invalidate();
  }
}

TMonitor* TCustomForm::Monitor() const { return Screen ? Screen->MonitorFromRect(BoundsRect()) : nullptr; }

// Centres the form on the monitor DefaultMonitor names, as it is first shown.
void TCustomForm::MoveToDefaultMonitor() {
  if (!Screen || FDefaultMonitor == TDefaultMonitor::dmDesktop) return;
  TCustomForm* other = nullptr;
  if (FDefaultMonitor == TDefaultMonitor::dmMainForm && Application) other = Application->MainForm();
  if (FDefaultMonitor == TDefaultMonitor::dmActiveForm) other = Screen->ActiveForm();
  TMonitor* target = other && other != this ? other->Monitor() : Screen->PrimaryMonitor();
  TRect area = target->BoundsRect();
  SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(), Height());
}

void TCustomForm::SetMenu(TMainMenu* value) {
  if (FMenu == value) return;
  FMenu = value;
  if (value) value->FreeNotification(this);
  UpdateMenuBar(false);
}

static bool HasVisibleItem(const TMenuItem* parent) {
  for (int i = 0; i < parent->Count(); ++i)
    if (parent->Items(i)->Visible()) return true;
  return false;
}

void TCustomForm::UpdateMenuBar(bool keepClient) {
  const bool shown = FMenu && !IsLoading() && HasVisibleItem(FMenu->Items());
  if (shown != FMenuBarShown) {
    const int32_t clientHeight = ClientHeight();
    FMenuBarShown = shown;
    if (keepClient) SetClientHeight(clientHeight);
    else Realign();
    Invalidate();
  }
  InvalidateWindowRect(MenuBarRect());
}

void TCustomForm::MenuBarChanged() { UpdateMenuBar(false); }


void TCustomForm::SetWindowMenu(TMenuItem* value) {
  if (FWindowMenu == value) return;
  FWindowMenu = value;
  if (value) value->FreeNotification(this);
}

void TCustomForm::SetObjectMenuItem(TMenuItem* value) {
  if (FObjectMenuItem == value) return;
  FObjectMenuItem = value;
  if (value) value->FreeNotification(this);
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TScrollingWinControl::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == FMenu) {
    FMenu = nullptr;
    UpdateMenuBar(false);
  }
  if (component == FWindowMenu) FWindowMenu = nullptr;
  if (component == FObjectMenuItem) FObjectMenuItem = nullptr;
}

bool TCustomForm::IsShortCut(uint16_t& key, TShiftState shift) {
  bool handled = false;
  OnShortCut(key, shift, handled);
  if (handled) return true;
  if (IsDesigning()) return false;
  for (TControl* c = FActiveControl ? static_cast<TControl*>(FActiveControl) : this; c; c = c == this ? nullptr : c->Parent())
    if (TPopupMenu* popup = c->PopupMenu(); popup && popup->IsShortCut(key, shift)) return true;
  if (FMenu && FMenu->IsShortCut(key, shift)) return true;
  return key == VK_F10 && shift.Empty() && KeyMenu(0);
}

bool TCustomForm::KeyMenu(uint32_t character) {
  if (!FMenuBarShown || IsDesigning()) return false;
  if (TMenuItem* chosen = menus::TrackMenuBarKeys(*this, character)) FMenu->PostClick(chosen);
  return true;
}

void TCustomForm::SetActiveControl(TWinControl* value) {
  if (FActiveControl == value) return;
  if (value && (value == this || GetParentForm(value) != this || (!IsLoading() && !value->CanFocus())))
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  FActiveControl = value;
  if (!IsLoading() && FActive) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* control) {
  const bool wasActive = FActive;
  SetActiveControl(control);
  if (!wasActive) SetFocus();
}

void TCustomForm::SetFocus() {
  if (FActive) return;
  if (!Visible() || !Enabled()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  SetWindowFocus();
}

void TCustomForm::SetWindowFocus() {
  SetFocusedControl(FActiveControl && FActiveControl->CanFocus() ? FActiveControl : this);
}

void TCustomForm::SetActive(bool value) {
  if (!Screen || IsDestroying()) return;
  if (value) {
    if (!FActiveControl && !IsDesigning())
      if (TWinControl* first = FindNextControl(nullptr, true, true, false)) FActiveControl = first;
    SetWindowFocus();
    return;
  }
  if (Screen->FFocusedForm != this) return;
  if (FFocusedControl) FFocusedControl->Perform(WM_KILLFOCUS);
  Screen->FFocusedForm = nullptr;
  FActive = false;
  Perform(CM_DEACTIVATE);
  // The form that had the activation last takes it back.
  TCustomForm* next = nullptr;
  for (TCustomForm* f : Screen->FForms)
    if (f != this && f->Visible() && (!next || f->FActivation > next->FActivation)) next = f;
  if (next) next->SetActive(true);
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
  if (!Screen || IsDestroying() || control->FControlState.Contains(TControlStateItem::csFocusing)) return false;
  const uint32_t move = ++FFocusCount;
  if (!IsDesigning()) FActiveControl = control != this ? control : nullptr;
  // A handler on the way that moves the focus elsewhere ends this move.
  auto send = [&](TWinControl* target, uint32_t msg) {
    target->Perform(msg);
    return FFocusCount == move;
  };
  TWinControl* losing = Application ? Application->FocusedControl() : nullptr;
  control->FControlState.Include(TControlStateItem::csFocusing);
  const bool done = [&] {
    if (losing && losing != control && !send(losing, WM_KILLFOCUS)) return false;
    if (Screen->FFocusedForm != this) {
      if (TCustomForm* old = Screen->FFocusedForm) {
        Screen->FFocusedForm = nullptr;
        old->FActive = false;
        if (!send(old, CM_DEACTIVATE)) return false;
      }
      Screen->FFocusedForm = this;
      FActive = true;
      FActivation = ++Screen->FActivations;
      if (!send(this, CM_ACTIVATE)) return false;
    }
    if (!FFocusedControl) FFocusedControl = this;
    if (FFocusedControl == control) return losing == control || send(control, WM_SETFOCUS);
    while (FFocusedControl && !FFocusedControl->ContainsControl(control)) {
      TWinControl* leaving = FFocusedControl;
      FFocusedControl = leaving->Parent();
      if (!send(leaving, CM_EXIT)) return false;
    }
    while (FFocusedControl != control) {
      TWinControl* entering = control;
      while (entering->Parent() != FFocusedControl) entering = entering->Parent();
      FFocusedControl = entering;
      if (!send(entering, CM_ENTER)) return false;
    }
    for (TWinControl* p = control->Parent(); p; p = p->Parent())
      if (auto* scrolling = dynamic_cast<TScrollingWinControl*>(p)) scrolling->ScrollInView(control);
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr_t>(control));
    return send(control, WM_SETFOCUS);
  }();
  control->FControlState.Exclude(TControlStateItem::csFocusing);
  return done;
}

void TCustomForm::DefocusControl(TWinControl* control, bool removing) {
  if (IsDestroying()) {
    if (control->ContainsControl(FFocusedControl)) FFocusedControl = nullptr;
    if (control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
    return;
  }
  if (removing && control->ContainsControl(FFocusedControl)) FFocusedControl = control->Parent();
  if (control->ContainsControl(FActiveControl)) SetActiveControl(nullptr);
}

void TCustomForm::DialogKey(TMessage& m) {
  const TShiftState shift = Application ? Application->KeyShift() : TShiftState{};
  if (!shift.Contains(TShiftStateItem::ssAlt)) {
    switch (m.WParam) {
      case VK_TAB:
        if (shift.Contains(TShiftStateItem::ssCtrl)) break;
        SelectNext(FActiveControl, !shift.Contains(TShiftStateItem::ssShift), true);
        m.Result = 1;
        return;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        // The arrows move among the controls of the focused one's parent, tab stops or not.
        if (FActiveControl) {
          FActiveControl->Parent()->SelectNext(FActiveControl, m.WParam == VK_RIGHT || m.WParam == VK_DOWN, false);
          m.Result = 1;
        }
        return;
      default: break;
    }
  }
  TScrollingWinControl::Dispatch(m);
}

// The classic frame and caption of a border style, as thickness on each side.
static raster::Rect FrameInsets(TFormBorderStyle style) {
  int frame = 0, caption = 0;
  switch (style) {
    case TFormBorderStyle::bsNone: break;
    case TFormBorderStyle::bsSizeable:
    case TFormBorderStyle::bsSizeToolWin:
      frame = 4;
      caption = style == TFormBorderStyle::bsSizeable ? 18 : 15;
      break;
    case TFormBorderStyle::bsToolWindow:
      frame = 3;
      caption = 15;
      break;
    default:
      frame = 3;
      caption = 18;
      break;
  }
  return {frame, frame + caption, frame, frame};
}

// The caption bar inside the frame, and the close box at its right end, in window coordinates.
static TRect CaptionBar(TFormBorderStyle style, int width) {
  const raster::Rect insets = FrameInsets(style);
  return Rect(insets.Left, insets.Left, width - insets.Left, insets.Top - 1);
}

static TRect CloseBox(const TRect& bar) {
  const int size = bar.Height() - 4;
  return Bounds(bar.Right - size - 2, bar.Top + 2, size + 2, size);
}

TRect TCustomForm::NonClientInsets() const {
  TRect insets = TScrollingWinControl::NonClientInsets();
  const raster::Rect frame = FrameInsets(FBorderStyle);
  insets.Left += frame.Left + FBorderWidth;
  insets.Right += frame.Right + FBorderWidth;
  insets.Top += frame.Top + (FMenuBarShown ? menus::kMenuBarHeight : 0) + FBorderWidth;
  insets.Bottom += frame.Bottom + FBorderWidth;
  return insets;
}

// Below the caption, inside the frame.
TRect TCustomForm::MenuBarRect() const {
  if (!FMenuBarShown) return {};
  const raster::Rect frame = FrameInsets(FBorderStyle);
  return Rect(frame.Left, frame.Top, Width() - frame.Right, frame.Top + menus::kMenuBarHeight);
}

TPoint TCustomForm::ClientOrigin() const {
  TRect insets = NonClientInsets();
  return {Left() + insets.Left, Top() + insets.Top};
}

void TCustomForm::CreateHandle() {
  auto record = std::make_unique<forms::TWindowRecord>();
  record->ClassName = ClassName();
  record->Text = Caption();
  record->Control = this;
  record->TopLevel = true;
  record->Style = FBorderStyle == TFormBorderStyle::bsNone ? WS_POPUP : (WS_CAPTION | WS_SYSMENU);
  if (FFormStyle == TFormStyle::fsStayOnTop) record->ExStyle |= WS_EX_TOPMOST;
  backend::WindowParams params;
  params.Bounds = {Left(), Top(), Left() + Width(), Top() + Height()};
  params.Title = Caption();
  params.Borderless = FBorderStyle == TFormBorderStyle::bsNone;
  params.Topmost = FFormStyle == TFormStyle::fsStayOnTop;
  record->Native = backend::CurrentDesktop().CreateWindow(params);
  // The scroll bars stay in the presented part: only the frame is the window manager's to replace.
  backend::CurrentDesktop().SetClientInset(record->Native, FrameInsets(FBorderStyle));
  raster::Allocate(record->Surface, Width(), Height(), 32);
  record->Invalid = raster::Region(raster::Rect{0, 0, Width(), Height()});
  FHandle = forms::TWindowManager::Instance().Register(std::move(record));
  if (FAlphaBlend || FTransparentColor) SetLayeredAttribs();
}

void TCustomForm::DestroyHandle() { TScrollingWinControl::DestroyHandle(); }

void TCustomForm::SyncNativeWindow() {
  if (forms::TWindowRecord* w = forms::TWindowManager::Instance().Find(FHandle)) forms::PlaceTopLevel(*w, BoundsRect());
}

void TCustomForm::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  TScrollingWinControl::SetBounds(left, top, width, height);
  SyncNativeWindow();
}

void TCustomForm::VisibleChanging(bool visible) {
  if (IsLoading()) return;
  if (visible) {
    if (!FPositioned && !IsDesigning() && FPosition == TPosition::poScreenCenter) MoveToDefaultMonitor();
    if (!FPositioned && ((FPosition == TPosition::poScreenCenter && FDefaultMonitor == TDefaultMonitor::dmDesktop) || FPosition == TPosition::poDesktopCenter ||
                         FPosition == TPosition::poMainFormCenter || FPosition == TPosition::poOwnerFormCenter)) {
      TRect area = Screen->PrimaryMonitor()->BoundsRect();
      auto* main = Application ? Application->MainForm() : nullptr;
      if ((FPosition == TPosition::poMainFormCenter || FPosition == TPosition::poOwnerFormCenter) && main && main != this)
        area = main->BoundsRect();
      SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(), Height());
    }
    FPositioned = true;
    HandleNeeded();
    forms::TWindowRecord* w = forms::TWindowManager::Instance().Find(FHandle);
    w->Style |= WS_VISIBLE;
    backend::CurrentDesktop().SetVisible(w->Native, true);
    backend::CurrentDesktop().BringToFront(w->Native);
    w->Invalid = raster::Region(raster::Rect{0, 0, Width(), Height()});
    OnShow(this);
    SetActive(true);
  } else if (forms::TWindowRecord* w = forms::TWindowManager::Instance().Find(FHandle)) {
    w->Style &= ~WS_VISIBLE;
    backend::CurrentDesktop().SetVisible(w->Native, false);
    SetActive(false);
    OnHide(this);
  }
}

// Brought to the front, a shown form takes the activation again.
void TCustomForm::Show() {
  SetVisible(true);
  if (forms::TWindowRecord* w = forms::TWindowManager::Instance().Find(FHandle))
    backend::CurrentDesktop().BringToFront(w->Native);
  if (Visible() && !FActive) SetActive(true);
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = TCloseAction::caHide;
  DoClose(action);
  if (action == TCloseAction::caNone) return;
  if (Application && Application->MainForm() == this) Application->Terminate();
  else if (action == TCloseAction::caHide) Hide();
  else if (action == TCloseAction::caMinimize) FWindowState = TWindowState::wsMinimized;
  else Release();
}

TModalResult TCustomForm::ShowModal() {
  if (Visible() || FModal) throw EInvalidOperation("Cannot make a visible window modal");
  TCustomForm* before = Screen ? Screen->ActiveForm() : nullptr;
  FModal = true;
  FModalResult = mrNone;
  Show();
  Application->ModalLoop(this);
  Hide();
  FModal = false;
  // The form that was active before gets the keyboard back, unless it went meanwhile.
  const bool beforeLives = Screen && std::find(Screen->FForms.begin(), Screen->FForms.end(), before) != Screen->FForms.end();
  if (before && before != this && beforeLives && before->Visible()) before->Show();
  return FModalResult;
}

void TCustomForm::Release() { Application->PostMessage(Handle(), TMessage{CM_RELEASE, 0, 0, 0}); }

void TCustomForm::InitializeForm() {
  std::string name = UpperCase(ClassName());
  HMODULE module = ModuleOfAddress(&ClassType());
  HINSTANCE resources = FindResourceHInstance(module);
  auto bytes = ResourceBytes(resources, name, RT_RCDATA);
  if (!bytes && resources != module) bytes = ResourceBytes(module, name, RT_RCDATA);
  std::vector<uint8_t> layout = bytes ? std::vector<uint8_t>(bytes->begin(), bytes->end()) : std::vector<uint8_t>{};
  if (resources != module) FreeLibrary(resources);
  if (!bytes) throw EResNotFound("Resource " + name + " not found");
  ReadComponent(ParseForm(layout), this);
}

void TCustomForm::MissingLayoutComponent(const std::string& name) const {
  throw EResNotFound("The layout of " + ClassName() + " has no " + name);
}

void TCustomForm::Loaded() {
  TScrollingWinControl::Loaded();
  // A form file gives the client size with the bar below the caption.
  UpdateMenuBar(!AutoScroll());
  if (!FCreated) {
    FCreated = true;
    DoCreate();
  }
  if (Visible()) VisibleChanging(true);
}

void TCustomForm::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CM_VISIBLECHANGED:
      VisibleChanging(m.WParam != 0);
      return;
    case CM_TEXTCHANGED:
      if (forms::TWindowRecord* w = forms::TWindowManager::Instance().Find(FHandle)) {
        w->Text = Caption();
        if (w->Native) backend::CurrentDesktop().SetTitle(w->Native, Caption());
      }
      Invalidate();
      return;
    case WM_CLOSE: Close(); return;
    case CM_ACTIVATE: Activate(); return;
    case CM_DEACTIVATE: Deactivate(); return;
    case CM_DIALOGKEY: DialogKey(m); return;
    case WM_SYSCOMMAND:
      if ((m.WParam & 0xFFF0) == SC_KEYMENU) m.Result = KeyMenu(uint32_t(m.LParam));
      return;
    case CM_RELEASE: Application->FReleased.push_back(this); return;
    case CM_SYSCOLORCHANGE:
      TScrollingWinControl::Dispatch(m);
      Invalidate();
      return;
    case WM_NCHITTEST:
      DefaultHandler(m);
      return;
    case WM_NCLBUTTONDOWN:
      if (m.WParam == uintptr_t(HTCAPTION)) return Application->BeginMove(this, {TWMMouse(m).XPos(), TWMMouse(m).YPos()});
      if (m.WParam == uintptr_t(HTCLOSE)) return Close();
      if (m.WParam == uintptr_t(HTMENU)) {
        if (TMenuItem* chosen = menus::TrackMenuBarPress(*this, {TWMMouse(m).XPos(), TWMMouse(m).YPos()}))
          FMenu->PostClick(chosen);
        return;
      }
      TScrollingWinControl::Dispatch(m);
      return;
    default: TScrollingWinControl::Dispatch(m);
  }
}

void TCustomForm::MouseWheelHandler(TMessage& message) {
  if (FFocusedControl && FFocusedControl != this)
    message.Result = FFocusedControl->Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
  else
    TScrollingWinControl::MouseWheelHandler(message);
}

void TCustomForm::DefaultHandler(TMessage& m) {
  if (m.Msg == WM_NCHITTEST && MenuBarRect().Contains({TWMMouse(m).XPos() - Left(), TWMMouse(m).YPos() - Top()})) {
    m.Result = HTMENU;
    return;
  }
  if (m.Msg == WM_NCHITTEST && FBorderStyle != TFormBorderStyle::bsNone) {
    TPoint p{TWMMouse(m).XPos() - Left(), TWMMouse(m).YPos() - Top()};
    const raster::Rect insets = FrameInsets(FBorderStyle);
    int frame = insets.Left;
    if (p.Y >= frame && p.Y < insets.Top && p.X >= frame && p.X < Width() - frame) {
      const bool closeBox = FBorderIcons.Contains(TBorderIcon::biSystemMenu) && PtInRect(CloseBox(CaptionBar(FBorderStyle, Width())), p);
      m.Result = closeBox ? HTCLOSE : HTCAPTION;
      return;
    }
  }
  TScrollingWinControl::DefaultHandler(m);
}

// The classic frame: a raised edge, the face-coloured border and the caption bar with the
// title and a close box; inside it the border band in the form's colour, then the scroll bars.
void TCustomForm::Paint() {
  if (IsDesigning() && FDesigner) FDesigner->PaintGrid();
  else OnPaint(this);
}

void TCustomForm::PaintNonClient(TDeviceContext& dc, const raster::Region& clip) {
  dc.Origin = {};
  dc.Clip = clip;
  const raster::Rect insets = FrameInsets(FBorderStyle);
  TRect client = ClientRectInWindow();
  raster::Region band{raster::Rect{insets.Left, insets.Top, Width() - insets.Right, Height() - insets.Bottom}};
  band.Combine(band, raster::Region(raster::Rect{client.Left, client.Top, client.Right, client.Bottom}),
               raster::RegionOp::Diff);
  band.Combine(band, clip, raster::RegionOp::And);
  raster::FillRect(*dc.Target, {0, 0, Width(), Height()}, RgbToPixel(uint32_t(ColorToRGB(Color()))), &band);
  TScrollingWinControl::PaintNonClient(dc, clip);
  if (FMenuBarShown) {
    dc.Origin = {};
    dc.Clip = clip;
    int item;
    bool pressed;
    menus::MenuBarState(*this, item, pressed);
    menus::PaintMenuBar(dc, *FMenu, MenuBarRect(), item, pressed);
  }
  if (FBorderStyle == TFormBorderStyle::bsNone) return;
  dc.Origin = {};
  dc.Clip = clip;
  TRect outer = Rect(0, 0, Width(), Height());
  raster::Region frame{raster::Rect{0, 0, Width(), Height()}};
  frame.Combine(frame, raster::Region(raster::Rect{insets.Left, insets.Top, Width() - insets.Right, Height() - insets.Bottom}),
                raster::RegionOp::Diff);
  raster::Region frameClip;
  frameClip.Combine(clip, frame, raster::RegionOp::And);
  raster::FillRect(*dc.Target, {0, 0, Width(), Height()},
                   RgbToPixel(uint32_t(ColorToRGB(clBtnFace))), &frameClip);
  DrawEdge(&dc, &outer, EDGE_RAISED, BF_RECT);
  TRect bar = CaptionBar(FBorderStyle, Width());
  int captionHeight = bar.Height();
  raster::FillRect(*dc.Target, {bar.Left, bar.Top, bar.Right, bar.Bottom},
                   RgbToPixel(uint32_t(ColorToRGB(Active() || !Application || Application->ModalLevel() == 0 || FModal
                                                      ? clActiveCaption
                                                      : clInactiveCaption))),
                   &frameClip);
  TFont title;
  title.Assign(Font());
  title.SetStyle({TFontStyle::fsBold});
  title.SetColor(clCaptionText);
  dc.Font = title.Resolved();
  dc.TextColor = RgbToPixel(uint32_t(ColorToRGB(clCaptionText)));
  dc.BkMode = TRANSPARENT;
  TRect textRect = Rect(bar.Left + 3, bar.Top, bar.Right - captionHeight - 2, bar.Bottom);
  DrawText(&dc, Caption(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (FBorderIcons.Contains(TBorderIcon::biSystemMenu)) {
    int size = captionHeight - 4;
    TRect box = CloseBox(bar);
    DrawFrameControl(&dc, &box, DFC_BUTTON, DFCS_BUTTONPUSH);
    raster::Pen pen;
    pen.Color = RgbToPixel(0);
    int cx = box.Left + 4, cy = box.Top + 3, n = std::max(1, size - 7);
    for (int i = 0; i < 2; ++i) {
      raster::DrawLine(*dc.Target, {cx + i, cy}, {cx + i + n + 1, cy + n + 1}, pen, raster::PenMix::CopyPen, &frameClip);
      raster::DrawLine(*dc.Target, {cx + i + n, cy}, {cx + i - 1, cy + n + 1}, pen, raster::PenMix::CopyPen, &frameClip);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Screen and monitors

VCL_CLASS_INFO(TMonitor) {}
VCL_CLASS_INFO(TScreen) {}

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}
TScreen::~TScreen() = default;

void TScreen::Refresh() {
  if (FMonitorsValid) return;
  FMonitors.clear();
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, TRect*, intptr_t data) {
        auto* self = reinterpret_cast<TScreen*>(data);
        MONITORINFO info;
        info.cbSize = sizeof info;
        GetMonitorInfo(monitor, &info);
        self->FMonitors.push_back(std::make_unique<TMonitor>(monitor, int(self->FMonitors.size()), info.rcMonitor,
                                                             info.rcWork, (info.dwFlags & MONITORINFOF_PRIMARY) != 0));
        return true;
      },
      reinterpret_cast<intptr_t>(this));
  FMonitorsValid = true;
}

void TScreen::DisplaysChanged() { FMonitorsValid = false; }

int TScreen::MonitorCount() {
  Refresh();
  return int(FMonitors.size());
}

TMonitor* TScreen::Monitors(int index) {
  Refresh();
  if (index < 0 || index >= int(FMonitors.size())) throw EListError(Format("List index out of bounds (%d)", index));
  return FMonitors[size_t(index)].get();
}

TMonitor* TScreen::Find(HMONITOR handle) {
  Refresh();
  for (auto& m : FMonitors)
    if (m->Handle() == handle) return m.get();
  return nullptr;
}

TMonitor* TScreen::PrimaryMonitor() { return Find(vcl::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY)); }
TMonitor* TScreen::MonitorFromPoint(TPoint p) { return Find(vcl::MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST)); }
TMonitor* TScreen::MonitorFromRect(const TRect& r) { return Find(vcl::MonitorFromRect(r, MONITOR_DEFAULTTONEAREST)); }
TMonitor* TScreen::MonitorFromWindow(HWND window) {
  return Find(vcl::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

int TScreen::Width() const { return const_cast<TScreen*>(this)->PrimaryMonitor()->Width(); }
int TScreen::Height() const { return const_cast<TScreen*>(this)->PrimaryMonitor()->Height(); }

TRect TScreen::DesktopRect() const {
  auto* self = const_cast<TScreen*>(this);
  TRect r;
  for (int i = 0; i < self->MonitorCount(); ++i) UnionRect(r, r, self->Monitors(i)->BoundsRect());
  return r;
}

TRect TScreen::WorkAreaRect() const { return const_cast<TScreen*>(this)->PrimaryMonitor()->WorkareaRect(); }

TWinControl* TScreen::ActiveControl() const { return FFocusedForm ? FFocusedForm->FFocusedControl : nullptr; }

TCustomForm* TScreen::ActiveForm() const {
  if (FFocusedForm && FFocusedForm->Visible()) return FFocusedForm;
  auto order = [](const TCustomForm* f) { return f->Visible(); };
  for (auto it = FForms.rbegin(); it != FForms.rend(); ++it)
    if (order(*it) && (*it)->Modal()) return *it;
  for (auto it = FForms.rbegin(); it != FForms.rend(); ++it)
    if (order(*it)) return *it;
  return nullptr;
}

}  // namespace vcl

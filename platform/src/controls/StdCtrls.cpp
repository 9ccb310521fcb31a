// Labels and push buttons.
#include "vcl/StdCtrls.h"

#include "controls/EmbossedText.h"
#include "controls/Publishing.h"
#include "text/Utf8.h"

namespace vcl {

void DrawEmbossable(TCanvas& canvas, const std::string& text, TRect& rect, uint32_t flags, bool enabled) {
  if (enabled || (flags & DT_CALCRECT)) {
    DrawText(canvas.Handle(), text, -1, &rect, flags);
    return;
  }
  TRect shifted = rect;
  OffsetRect(shifted, 1, 1);
  canvas.Font()->SetColor(clBtnHighlight);
  DrawText(canvas.Handle(), text, -1, &shifted, flags);
  canvas.Font()->SetColor(clBtnShadow);
  DrawText(canvas.Handle(), text, -1, &rect, flags);
}

namespace {

char32_t AsciiUpper(char32_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

uint32_t DrawTextAlignment(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taRightJustify: return DT_RIGHT;
    case TAlignment::taCenter: return DT_CENTER;
    default: return DT_LEFT;
  }
}

bool IsAccel(uint32_t charCode, const std::string& caption) {
  char32_t hotkey = 0;
  bool found = false;
  for (size_t pos = 0; pos < caption.size();) {
    char32_t c = text::DecodeUtf8(caption, pos);
    if (c != '&' || pos >= caption.size()) continue;
    char32_t next = text::DecodeUtf8(caption, pos);
    if (next == '&') continue;  // `&&` shows one ampersand
    hotkey = next;  // a later prefix wins
    found = true;
  }
  return found && AsciiUpper(hotkey) == AsciiUpper(char32_t(charCode));
}

// ---------------------------------------------------------------------------------------
// TLabel

VCL_CLASS_INFO(TLabel) {
  b.Publish("Align");
  b.Property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment).Default(TAlignment::taLeftJustify);
  b.Publish("Anchors");
  b.Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).Default(true);
  PublishAll(b, {"BiDiMode", "Caption"});
  b.Publish("Color").NoDefault();
  PublishAll(b, {"Constraints", "DragCursor", "DragKind", "DragMode", "Enabled"});
  b.Property("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
  PublishAll(b, {"Font", "ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu"});
  b.Property("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar).Default(true);
  b.Publish("ShowHint");
  b.Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent).Default(false);
  b.Property("Layout", &TLabel::Layout, &TLabel::SetLayout).Default(TTextLayout::tlTop);
  b.Publish("Visible");
  b.Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap).Default(false);
  PublishAll(b, {"OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag",
                 "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnStartDock", "OnStartDrag"});
  b.QuietNotification();  // it reacts only to its FocusControl going, which it subscribes to
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  FControlStyle += {TControlStyleItem::csOpaque, TControlStyleItem::csReplicatable};
  SetBounds(Left(), Top(), 65, 17);
}

TLabel::~TLabel() = default;

void TLabel::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  Invalidate();
}

void TLabel::SetAutoSize(bool value) {
  if (FAutoSize == value) return;
  FAutoSize = value;
  AdjustSize();
}

void TLabel::SetLayout(TTextLayout value) {
  if (FLayout == value) return;
  FLayout = value;
  Invalidate();
}

void TLabel::SetWordWrap(bool value) {
  if (FWordWrap == value) return;
  FWordWrap = value;
  AdjustSize();
  Invalidate();
}

void TLabel::SetShowAccelChar(bool value) {
  if (FShowAccelChar == value) return;
  FShowAccelChar = value;
  AdjustSize();
  Invalidate();
}

void TLabel::SetTransparent(bool value) {
  if (Transparent() == value) return;
  if (value) FControlStyle.Exclude(TControlStyleItem::csOpaque);
  else FControlStyle.Include(TControlStyleItem::csOpaque);
  Invalidate();
}

void TLabel::SetFocusControl(TWinControl* value) {
  if (FFocusControl == value) return;
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = value;
  if (value) value->FreeNotification(this);
}

void TLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustSize();
}

void TLabel::DrawCaption(TCanvas& canvas, TRect& rect, uint32_t flags) {
  std::string text = Caption();
  bool measuring = (flags & DT_CALCRECT) != 0;
  // An empty caption, or a lone prefix, measures as a blank: the label keeps a line's height.
  if (measuring && (text.empty() || (FShowAccelChar && text == "&"))) text += ' ';
  if (!FShowAccelChar) flags |= DT_NOPREFIX;
  canvas.SetFont(Font());
  DrawEmbossable(canvas, text, rect, flags, Enabled());
}

void TLabel::AdjustSize() {
  if (!FAutoSize || IsLoading()) return;
  // Measured off screen, so that a label sizes itself before it has a window.
  TBitmap measure;
  TRect rect = ClientRect();
  DrawCaption(*measure.Canvas(), rect, DT_EXPANDTABS | DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0));
  int left = Left();
  if (FAlignment == TAlignment::taRightJustify) left += Width() - rect.Right;
  SetBounds(left, Top(), rect.Right, rect.Bottom);
}

void TLabel::Paint() {
  TCanvas& canvas = *Canvas();
  TRect rect = ClientRect();
  if (!Transparent()) {
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(rect);
  }
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  uint32_t flags = DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0) | DrawTextAlignment(FAlignment);
  if (FLayout != TTextLayout::tlTop) {
    TRect measured = rect;
    DrawCaption(canvas, measured, flags | DT_CALCRECT);
    int room = Height() - measured.Bottom;
    OffsetRect(rect, 0, FLayout == TTextLayout::tlBottom ? room : room / 2);
  }
  DrawCaption(canvas, rect, flags);
}

void TLabel::DialogChar(TMessage& message) {
  if (!FFocusControl || !Enabled() || !FShowAccelChar || !IsAccel(uint32_t(message.WParam), Caption())) return;
  if (!FFocusControl->CanFocus()) return;
  FFocusControl->SetFocus();
  message.Result = 1;
}

void TLabel::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      Invalidate();
      AdjustSize();
      return;
    case CM_DIALOGCHAR: DialogChar(message); return;
    default: TGraphicControl::Dispatch(message);
  }
}

// ---------------------------------------------------------------------------------------
// TButton

VCL_CLASS_INFO(TButton) {
  PublishAll(b, {"Action", "Anchors", "BiDiMode"});
  b.Property("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
  PublishAll(b, {"Caption", "Constraints"});
  b.Property("Default", &TButton::Default, &TButton::SetDefault).Default(false);
  PublishAll(b, {"DragCursor", "DragKind", "DragMode", "Enabled", "Font"});
  b.Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Type(ModalResultType()).Default(mrNone);
  PublishAll(b, {"ParentBiDiMode", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder"});
  b.Publish("TabStop").Default(true);
  b.Publish("Visible");
  b.Property("WordWrap", &TButton::WordWrap, &TButton::SetWordWrap).Default(false);
  PublishAll(b, {"OnClick", "OnContextPopup", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit",
                 "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnStartDock",
                 "OnStartDrag"});
}

TButton::TButton(TComponent* owner) : TCustomControl(owner) {
  FControlStyle = {TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csSetCaption};
  SetBounds(Left(), Top(), 75, 25);
  SetTabStop(true);
  SetColor(clBtnFace);
}

TButton::~TButton() = default;

void TButton::SetDefault(bool value) {
  if (FDefault == value) return;
  FDefault = value;
  TCustomForm* form = GetParentForm(this);
  FocusChanged(form ? form->ActiveControl() : nullptr);
}

void TButton::SetWordWrap(bool value) {
  if (FWordWrap == value) return;
  FWordWrap = value;
  Invalidate();
}

void TButton::Click() {
  if (FModalResult != mrNone)
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TCustomControl::Click();
}

// Return goes to the focused button, or to the Default one while the focus is on a control
// that is not a button.
void TButton::FocusChanged(TWinControl* focused) {
  const bool active = dynamic_cast<TButton*>(focused) ? focused == this : FDefault;
  if (active == FActive) return;
  FActive = active;
  Invalidate();
}

bool TButton::IsPushed() const {
  return FSpaceDown || (FControlState.Contains(TControlStateItem::csClicked) && FMouseInside);
}

// Return and Esc with neither Shift, Ctrl nor Alt held.
bool TButton::DialogKey(uint16_t key) {
  bool mine = (key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel);
  if (!mine || (Application && !Application->KeyShift().Empty()) || !CanFocus()) return false;
  Click();
  return true;
}

void TButton::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_DIALOGKEY:
      if (DialogKey(uint16_t(message.WParam))) {
        message.Result = 1;
        return;
      }
      break;
    case CM_DIALOGCHAR:
      if (IsAccel(uint32_t(message.WParam), Caption()) && CanFocus()) {
        Click();
        message.Result = 1;
        return;
      }
      break;
    case CM_FOCUSCHANGED: FocusChanged(reinterpret_cast<TWinControl*>(message.LParam)); break;
    case WM_GETDLGCODE: message.Result = DLGC_BUTTON | (FActive ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON); return;
    case WM_SETFOCUS: Invalidate(); break;
    case WM_KILLFOCUS:
      FSpaceDown = false;
      Invalidate();
      break;
    default: break;
  }
  TCustomControl::Dispatch(message);
}

// Space presses the button and clicks it at its release, unless OnKeyDown or OnKeyUp takes it.
void TButton::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (key == VK_SPACE) {
    FSpaceDown = true;
    Invalidate();
  }
}

void TButton::KeyUp(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyUp(key, shift);
  if (key == VK_SPACE && FSpaceDown) {
    FSpaceDown = false;
    Invalidate();
    Click();
  }
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    // As the system's button, it takes the focus only where it can have it: on a shown form.
    TCustomForm* form = GetParentForm(this);
    if (form && form->Visible() && form->Enabled() && CanFocus() && !IsDesigning()) SetFocus();
    FMouseInside = true;
    Invalidate();
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TButton::MouseMove(TShiftState shift, int x, int y) {
  bool inside = ClientRect().Contains({x, y});
  if (inside != FMouseInside) {
    FMouseInside = inside;
    if (FControlState.Contains(TControlStateItem::csClicked)) Invalidate();
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) Invalidate();
  TCustomControl::MouseUp(button, shift, x, y);
}

void TButton::Paint() {
  TCanvas& canvas = *Canvas();
  TRect rect = ClientRect();
  bool pushed = IsPushed();
  if (FActive) {
    canvas.Brush()->SetColor(clWindowFrame);
    canvas.FrameRect(rect);
    InflateRect(rect, -1, -1);
  }
  if (pushed) {
    // A pressed button is flat: a shadow line around the face.
    canvas.Brush()->SetColor(clBtnShadow);
    canvas.FrameRect(rect);
    InflateRect(rect, -1, -1);
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(rect);
  } else {
    DrawFrameControl(canvas.Handle(), &rect, DFC_BUTTON,
                     DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (Enabled() ? 0 : DFCS_INACTIVE));
  }
  canvas.SetFont(Font());
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  if (pushed) OffsetRect(rect, 1, 1);
  if (FWordWrap) {
    // The wrapped lines stand centred as a block: measure them, then centre the block.
    TRect text = rect;
    DrawEmbossable(canvas, Caption(), text, DT_CENTER | DT_WORDBREAK | DT_CALCRECT, true);
    int top = rect.Top + (rect.Height() - text.Height()) / 2;
    TRect block{rect.Left, top, rect.Right, top + text.Height()};
    DrawEmbossable(canvas, Caption(), block, DT_CENTER | DT_WORDBREAK, Enabled());
  } else {
    DrawEmbossable(canvas, Caption(), rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE, Enabled());
  }
  if (Focused()) {
    TRect focus = ClientRect();
    InflateRect(focus, -4, -4);
    canvas.DrawFocusRect(focus);
  }
}

}  // namespace vcl

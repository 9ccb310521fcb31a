// Check boxes, radio buttons and group boxes.
#include "controls/EmbossedText.h"
#include "controls/Publishing.h"
#include "controls/StoreValue.h"
#include "vcl/StdCtrls.h"

namespace vcl {

namespace {

constexpr int kMarkSize = 13;
constexpr int kCaptionGap = 4;  // between the mark and the caption

// The events check boxes and radio buttons publish after their properties.
template <class C>
void PublishButtonEvents(TClassBuilder<C>& b, bool doubleClicks) {
  b.Publish("OnClick");
  b.Publish("OnContextPopup");
  if (doubleClicks) b.Publish("OnDblClick");
  PublishAll(b, {"OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown",
                 "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnStartDock", "OnStartDrag"});
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TButtonControl

VCL_CLASS_INFO(TButtonControl) {}

TButtonControl::TButtonControl(TComponent* owner) : TCustomControl(owner) {
  // Clicks come from the changes of state, not from the presses.
  FControlStyle = {TControlStyleItem::csCaptureMouse, TControlStyleItem::csSetCaption};
  SetTabStop(true);
}

TButtonControl::~TButtonControl() = default;

void TButtonControl::SetAlignment(TAlignment value) {
  if (StoreValue(FAlignment, value)) Invalidate();
}

void TButtonControl::SetWordWrap(bool value) {
  if (StoreValue(FWordWrap, value)) Invalidate();
}

void TButtonControl::ChangedByUser() {
  Invalidate();
  if (!IsLoading()) Click();
}

bool TButtonControl::IsPushed() const {
  return FSpaceDown || (FPressed && FMouseInside);
}

void TButtonControl::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (key != VK_SPACE) return;
  FSpaceDown = true;
  Invalidate();
}

void TButtonControl::KeyUp(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyUp(key, shift);
  if (key != VK_SPACE || !FSpaceDown) return;
  FSpaceDown = false;
  Toggle();
  Invalidate();
}

void TButtonControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && !IsDesigning()) {
    if (CanFocus()) SetFocus();
    FPressed = FMouseInside = true;
    Invalidate();
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TButtonControl::MouseMove(TShiftState shift, int x, int y) {
  const bool inside = ClientRect().Contains({x, y});
  if (inside != FMouseInside) {
    FMouseInside = inside;
    if (FPressed) Invalidate();
  }
  TCustomControl::MouseMove(shift, x, y);
}

// A release inside toggles; the click that follows comes from the change of state.
void TButtonControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  const bool toggles = button == TMouseButton::mbLeft && FPressed && ClientRect().Contains({x, y});
  if (button == TMouseButton::mbLeft) FPressed = false;
  TCustomControl::MouseUp(button, shift, x, y);
  if (toggles) Toggle();
  Invalidate();
}

void TButtonControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_DIALOGCHAR:
      if (IsAccel(uint32_t(message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        if (Focused()) Toggle();
        message.Result = 1;
        return;
      }
      break;
    case WM_GETDLGCODE: message.Result = DLGC_BUTTON; return;
    case WM_KILLFOCUS: FSpaceDown = false; [[fallthrough]];
    case WM_SETFOCUS:
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED: Invalidate(); break;
    default: break;
  }
  TCustomControl::Dispatch(message);
}

void TButtonControl::Paint() {
  TCanvas& canvas = *Canvas();
  const TRect client = ClientRect();
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(client);
  const bool markLeft = FAlignment == TAlignment::taRightJustify;
  TRect mark{0, (client.Height() - kMarkSize) / 2, kMarkSize, 0};
  if (!markLeft) OffsetRect(mark, client.Width() - kMarkSize, 0);
  mark.Bottom = mark.Top + kMarkSize;
  DrawFrameControl(canvas.Handle(), &mark, DFC_BUTTON,
                   MarkState() | (IsPushed() ? DFCS_PUSHED : 0) | (Enabled() ? 0 : DFCS_INACTIVE));

  canvas.SetFont(Font());
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  TRect text = markLeft ? TRect{kMarkSize + kCaptionGap, 0, client.Right, client.Bottom}
                        : TRect{0, 0, client.Right - kMarkSize - kCaptionGap, client.Bottom};
  const uint32_t lines = FWordWrap ? DT_WORDBREAK : DT_SINGLELINE;
  TRect measured = text;
  DrawEmbossable(canvas, Caption(), measured, lines | DT_CALCRECT, true);
  const int top = (client.Height() - measured.Height()) / 2;
  TRect shown{text.Left, top, std::min(text.Left + measured.Width(), text.Right), top + measured.Height()};
  if (!markLeft) OffsetRect(shown, text.Right - shown.Right, 0);
  DrawEmbossable(canvas, Caption(), shown, lines, Enabled());
  if (Focused()) {
    InflateRect(shown, 1, 1);
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.DrawFocusRect(shown);
  }
}

// ---------------------------------------------------------------------------------------
// TCheckBox

VCL_CLASS_INFO(TCheckBox) {
  using T = TCheckBox;
  b.Publish("Action");
  b.Property("Alignment", &T::Alignment, &T::SetAlignment).Default(TAlignment::taRightJustify);
  b.Property("AllowGrayed", &T::AllowGrayed, &T::SetAllowGrayed).Default(false);
  PublishAll(b, {"Anchors", "BiDiMode", "Caption"});
  b.Property("Checked", &T::Checked, &T::SetChecked).Default(false);  // written with State, as the environment writes both
  PublishAll(b, {"Color", "Constraints", "Ctl3D", "DragCursor", "DragKind", "DragMode", "Enabled", "Font",
                 "ParentBiDiMode", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu",
                 "ShowHint"});
  b.Property("State", &T::State, &T::SetState).Default(TCheckBoxState::cbUnchecked);
  b.Publish("TabOrder");
  b.Publish("TabStop").Default(true);
  b.Publish("Visible");
  b.Property("WordWrap", &T::WordWrap, &T::SetWordWrap).Default(false);
  PublishButtonEvents(b, false);
}

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) { SetBounds(Left(), Top(), 97, 17); }

TCheckBox::~TCheckBox() = default;

void TCheckBox::SetState(TCheckBoxState value) {
  if (StoreValue(FState, value)) ChangedByUser();
}

void TCheckBox::Toggle() {
  switch (FState) {
    case TCheckBoxState::cbUnchecked:
      SetState(TCheckBoxState::cbChecked);
      break;
    case TCheckBoxState::cbChecked:
      SetState(FAllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbUnchecked);
      break;
    case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbUnchecked); break;
  }
}

uint32_t TCheckBox::MarkState() const {
  switch (FState) {
    case TCheckBoxState::cbChecked: return DFCS_BUTTONCHECK | DFCS_CHECKED;
    case TCheckBoxState::cbGrayed: return DFCS_BUTTON3STATE | DFCS_CHECKED;
    default: return DFCS_BUTTONCHECK;
  }
}

// ---------------------------------------------------------------------------------------
// TRadioButton

VCL_CLASS_INFO(TRadioButton) {
  using T = TRadioButton;
  b.Publish("Action");
  b.Property("Alignment", &T::Alignment, &T::SetAlignment).Default(TAlignment::taRightJustify);
  PublishAll(b, {"Anchors", "BiDiMode", "Caption"});
  b.Property("Checked", &T::Checked, &T::SetChecked).Default(false);
  PublishAll(b, {"Color", "Constraints", "Ctl3D", "DragCursor", "DragKind", "DragMode", "Enabled", "Font",
                 "ParentBiDiMode", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu",
                 "ShowHint", "TabOrder", "TabStop", "Visible"});
  b.Property("WordWrap", &T::WordWrap, &T::SetWordWrap).Default(false);
  PublishButtonEvents(b, true);
}

// Only the checked radio button of a group is a tab stop.
TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
  SetBounds(Left(), Top(), 113, 17);
  SetTabStop(false);
}

TRadioButton::~TRadioButton() = default;

std::vector<TRadioButton*> TRadioButton::Group() const {
  std::vector<TRadioButton*> group;
  if (!Parent()) return {const_cast<TRadioButton*>(this)};
  for (int i = 0; i < Parent()->ControlCount(); ++i)
    if (auto* radio = dynamic_cast<TRadioButton*>(Parent()->Controls(i))) group.push_back(radio);
  std::stable_sort(group.begin(), group.end(), [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
  return group;
}

void TRadioButton::SetChecked(bool value) {
  if (FChecked == value) return;
  FChecked = value;
  SetTabStop(value);
  if (!value) {
    Invalidate();
    return;
  }
  for (TRadioButton* other : Group())
    if (other != this) other->SetChecked(false);
  ChangedByUser();
}

uint32_t TRadioButton::MarkState() const { return DFCS_BUTTONRADIO | (FChecked ? DFCS_CHECKED : 0); }

// The arrows move to the next or previous radio button of the group that can take the
// focus, around the ends, and check it.
void TRadioButton::KeyDown(uint16_t& key, TShiftState shift) {
  TButtonControl::KeyDown(key, shift);
  const bool forward = key == VK_DOWN || key == VK_RIGHT;
  if (!forward && key != VK_UP && key != VK_LEFT) return;
  key = 0;
  const std::vector<TRadioButton*> group = Group();
  const int count = int(group.size());
  const int here = int(std::find(group.begin(), group.end(), this) - group.begin());
  for (int step = 1; step < count; ++step) {
    TRadioButton* next = group[size_t((here + (forward ? step : count - step)) % count)];
    if (!next->CanFocus()) continue;
    next->SetFocus();
    next->SetChecked(true);
    return;
  }
}

void TRadioButton::Dispatch(TMessage& message) {
  if (message.Msg == WM_GETDLGCODE) {
    message.Result = DLGC_RADIOBUTTON | DLGC_WANTARROWS;
    return;
  }
  TButtonControl::Dispatch(message);
}

// ---------------------------------------------------------------------------------------
// TGroupBox

VCL_CLASS_INFO(TGroupBox) {
  PublishAll(b, {"Align", "Anchors", "BiDiMode", "Caption", "Color", "Constraints", "Ctl3D", "DockSite",
                 "DragCursor", "DragKind", "DragMode", "Enabled", "Font", "ParentBiDiMode", "ParentColor",
                 "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop",
                 "Visible", "OnClick", "OnContextPopup", "OnDblClick", "OnDockDrop", "OnDockOver", "OnDragDrop",
                 "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit", "OnGetSiteInfo", "OnMouseDown",
                 "OnMouseMove", "OnMouseUp", "OnStartDock", "OnStartDrag", "OnUnDock"});
}

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
  FControlStyle = {TControlStyleItem::csAcceptsControls, TControlStyleItem::csCaptureMouse,
                   TControlStyleItem::csClickEvents, TControlStyleItem::csSetCaption,
                   TControlStyleItem::csDoubleClicks, TControlStyleItem::csReplicatable};
  SetBounds(Left(), Top(), 185, 105);
}

TGroupBox::~TGroupBox() = default;

// Aligned children stay inside the frame and below the caption.
void TGroupBox::AlignControls(TControl* control, TRect& rect) {
  TBitmap measure;
  measure.Canvas()->SetFont(Font());
  rect.Top += measure.Canvas()->TextHeight("0");
  const int inset = Ctl3D() ? 2 : 1;
  InflateRect(rect, -inset, -inset);
  TCustomControl::AlignControls(control, rect);
}

void TGroupBox::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_DIALOGCHAR:
      // The accelerator goes to the first control inside.
      if (IsAccel(uint32_t(message.WParam), Caption()) && CanFocus()) {
        SelectNext(nullptr, true, true);
        message.Result = 1;
        return;
      }
      break;
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED: Invalidate(); break;
    default: break;
  }
  TCustomControl::Dispatch(message);
}

// An etched frame (a shadow line with a highlight line inside it) whose top runs through the
// middle of the caption; the caption stands on the control's colour eight pixels in.
void TGroupBox::Paint() {
  TCanvas& canvas = *Canvas();
  const TRect client = ClientRect();
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(client);
  canvas.SetFont(Font());
  const int textHeight = canvas.TextHeight("0");
  TRect frame{client.Left, client.Top + textHeight / 2, client.Right, client.Bottom};
  if (Ctl3D()) {
    DrawEdge(canvas.Handle(), &frame, EDGE_ETCHED, BF_RECT);
  } else {
    canvas.Brush()->SetColor(clWindowFrame);
    canvas.FrameRect(frame);
  }
  if (Caption().empty()) return;
  TRect text{8, 0, client.Right - 8, textHeight};
  DrawEmbossable(canvas, Caption(), text, DT_SINGLELINE | DT_CALCRECT, true);
  text = {8, 0, std::min(8 + text.Width() + 2, client.Right - 8), textHeight};
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(text);
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  TRect inner{text.Left + 1, text.Top, text.Right - 1, text.Bottom};
  DrawEmbossable(canvas, Caption(), inner, DT_SINGLELINE, Enabled());
}

}  // namespace vcl

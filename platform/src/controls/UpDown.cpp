// Up-down buttons.
#include <algorithm>
#include <cstdlib>

#include "controls/Publishing.h"
#include "vcl/ComCtrls.h"

namespace vcl {

constexpr UINT_PTR kRepeatTimer = 1;
// A held button steps again after the first delay, then at the repeat rate.
constexpr uint32_t kFirstDelay = 400;
constexpr uint32_t kRepeatRate = 100;

std::string UpDownText(int value, bool thousands) {
  const std::string digits = std::to_string(std::abs(int64_t(value)));
  std::string text = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (thousands && i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

VCL_CLASS_INFO(TUpDown) {
  b.QuietNotification();
  b.Property("AlignButton", &TUpDown::AlignButton, &TUpDown::SetAlignButton).Default(TUDAlignButton::udRight);
  b.Publish("Anchors");
  b.Property("Associate", &TUpDown::Associate, &TUpDown::SetAssociate);
  b.Property("ArrowKeys", &TUpDown::ArrowKeys, &TUpDown::SetArrowKeys).Default(true);
  b.Publish("Enabled");
  b.Publish("Hint");
  b.Property("Min", &TUpDown::Min, &TUpDown::SetMin).Default(int16_t(0));
  b.Property("Max", &TUpDown::Max, &TUpDown::SetMax).Default(int16_t(100));
  b.Property("Increment", &TUpDown::Increment, &TUpDown::SetIncrement).Default(1);
  b.Publish("Constraints");
  b.Property("Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation).Default(TUDOrientation::udVertical);
  PublishAll(b, {"ParentShowHint", "PopupMenu"});
  b.Property("Position", &TUpDown::Position, &TUpDown::SetPosition).Default(int16_t(0));
  PublishAll(b, {"ShowHint", "TabOrder", "TabStop"});
  b.Property("Thousands", &TUpDown::Thousands, &TUpDown::SetThousands).Default(true);
  b.Publish("Visible");
  b.Property("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap).Default(false);
  b.Property("OnChanging", &TUpDown::OnChanging);
  b.Publish("OnContextPopup");
  b.Property("OnClick", &TUpDown::OnClick);
  PublishAll(b, {"OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TUpDown::TUpDown(TComponent* owner) : TCustomControl(owner) {
  FControlStyle = {TControlStyleItem::csCaptureMouse, TControlStyleItem::csOpaque};
  SetColor(clBtnFace);
  SetBounds(Left(), Top(), 16, 24);
}

TUpDown::~TUpDown() = default;

void TUpDown::SetAlignButton(TUDAlignButton value) {
  if (FAlignButton == value) return;
  FAlignButton = value;
  PlaceBesideAssociate();
}

void TUpDown::SetAssociate(TWinControl* value) {
  if (FAssociate == value) return;
  if (value == this) throw EInvalidOperation("An up-down control cannot be its own associate");
  if (value && Parent())
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
      auto* other = dynamic_cast<TUpDown*>(Parent()->Controls(i));
      if (other && other != this && other->Associate() == value)
        throw EInvalidOperation(value->Name() + " is already associated with " + other->Name());
    }
  if (FAssociate) {
    FAssociate->RemoveKeyObserver(this);
    FAssociate->RemoveFreeNotification(this);
  }
  FAssociate = value;
  if (!value) return;
  value->FreeNotification(this);
  value->AddKeyObserver(this);
  PlaceBesideAssociate();
  ShowPosition();
}

void TUpDown::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == FAssociate) FAssociate = nullptr;
}

void TUpDown::Loaded() {
  TCustomControl::Loaded();
  SetPosition(FPosition);  // read before its range, now kept within it
  PlaceBesideAssociate();
  ShowPosition();
}

void TUpDown::SetMin(int16_t value) {
  if (FMin == value) return;
  FMin = value;
  if (!IsLoading()) SetPosition(FPosition);
}

void TUpDown::SetMax(int16_t value) {
  if (FMax == value) return;
  FMax = value;
  if (!IsLoading()) SetPosition(FPosition);
}

void TUpDown::SetPosition(int16_t value) {
  // A form file may give the position before the range it lies in.
  if (!IsLoading()) value = std::clamp(value, std::min(FMin, FMax), std::max(FMin, FMax));
  if (FPosition == value) return;
  FPosition = value;
  ShowPosition();
}

void TUpDown::SetOrientation(TUDOrientation value) {
  if (FOrientation == value) return;
  FOrientation = value;
  Invalidate();
}

void TUpDown::SetThousands(bool value) {
  if (FThousands == value) return;
  FThousands = value;
  ShowPosition();
}

void TUpDown::ShowPosition() {
  if (FAssociate && !IsLoading()) FAssociate->SetText(UpDownText(FPosition, FThousands));
}

// The buttons stand against the associate's side, as tall as it is.
void TUpDown::PlaceBesideAssociate() {
  if (!FAssociate || IsLoading()) return;
  const int left = FAlignButton == TUDAlignButton::udRight ? FAssociate->Left() + FAssociate->Width()
                                                            : FAssociate->Left() - Width();
  SetBounds(left, FAssociate->Top(), Width(), FAssociate->Height());
}

bool TUpDown::ReadAssociate(int& value) const {
  if (!FAssociate) return false;
  std::string text;
  for (char c : FAssociate->Text())
    if (c != ',') text += c;
  if (text.empty()) return false;
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (*end != 0) return false;
  value = int(number);
  return true;
}

void TUpDown::Step(TUDBtnType button) {
  bool allow = true;
  OnChanging(this, allow);
  if (!allow) return;
  // Stepping starts from what the associate shows, which the user may have typed.
  int current = FPosition;
  ReadAssociate(current);
  const int lo = std::min(FMin, FMax), hi = std::max(FMin, FMax);
  int next = current + (button == TUDBtnType::btNext ? FIncrement : -FIncrement);
  if (next > hi) next = FWrap ? lo : hi;
  if (next < lo) next = FWrap ? hi : lo;
  FPosition = int16_t(next);
  ShowPosition();
  Invalidate();
  OnClick(this, button);
}

TRect TUpDown::ButtonRect(TUDBtnType button) const {
  const TRect all = ClientRect();
  const bool next = button == TUDBtnType::btNext;
  if (FOrientation == TUDOrientation::udVertical) {
    const int middle = all.Height() / 2;
    return next ? Rect(0, 0, all.Right, middle) : Rect(0, middle, all.Right, all.Bottom);
  }
  const int middle = all.Width() / 2;
  return next ? Rect(middle, 0, all.Right, all.Bottom) : Rect(0, 0, middle, all.Bottom);
}

TUDBtnType TUpDown::ButtonAt(int x, int y) const {
  return ButtonRect(TUDBtnType::btNext).Contains({x, y}) ? TUDBtnType::btNext : TUDBtnType::btPrev;
}

void TUpDown::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft || IsDesigning()) return;
  FPressed = true;
  FOverPressed = true;
  FRepeating = false;
  FPressedButton = ButtonAt(x, y);
  Step(FPressedButton);
  SetTimer(Handle(), kRepeatTimer, kFirstDelay);
}

void TUpDown::MouseMove(TShiftState shift, int x, int y) {
  if (FPressed) {
    const bool over = ButtonRect(FPressedButton).Contains({x, y});
    if (over != FOverPressed) {
      FOverPressed = over;
      Invalidate();
    }
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TUpDown::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && FPressed) {
    FPressed = false;
    KillTimer(Handle(), kRepeatTimer);
    Invalidate();
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

// While held over its button, a button steps again at the repeat rate.
void TUpDown::Timer() {
  if (!FPressed) {
    KillTimer(Handle(), kRepeatTimer);
    return;
  }
  if (!FRepeating) {
    FRepeating = true;
    SetTimer(Handle(), kRepeatTimer, kRepeatRate);
  }
  if (FOverPressed) Step(FPressedButton);
}

void TUpDown::StepByArrow(uint16_t& key) {
  if (!FArrowKeys) return;
  const bool vertical = FOrientation == TUDOrientation::udVertical;
  if (key == (vertical ? VK_UP : VK_RIGHT)) Step(TUDBtnType::btNext);
  else if (key == (vertical ? VK_DOWN : VK_LEFT)) Step(TUDBtnType::btPrev);
  else return;
  key = 0;
}

void TUpDown::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  StepByArrow(key);
}

// The associate's arrows step the position before the associate sees them, as long as the
// buttons could be pressed.
void TUpDown::ObservedKeyDown(TWinControl*, uint16_t& key, TShiftState) {
  if (Enabled() && !IsDesigning()) StepByArrow(key);
}

void TUpDown::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_TIMER:
      if (message.WParam == kRepeatTimer) Timer();
      return;
    case WM_GETDLGCODE: message.Result = FArrowKeys ? DLGC_WANTARROWS : 0; return;
    case WM_CAPTURECHANGED:
    case CM_CANCELMODE:
      if (FPressed) {
        FPressed = false;
        if (HandleAllocated()) KillTimer(Handle(), kRepeatTimer);
        Invalidate();
      }
      break;
    case CM_ENABLEDCHANGED: Invalidate(); break;
    default: break;
  }
  TCustomControl::Dispatch(message);
}

// An arrow of `size` rows, each one pixel longer on each side than the last, pointing
// towards `button`.
static void PaintArrow(TCanvas& canvas, const TRect& face, int size, TUDBtnType button, bool vertical, TColor color) {
  const int cx = (face.Left + face.Right) / 2, cy = (face.Top + face.Bottom) / 2;
  const bool towardsStart = button == TUDBtnType::btNext ? vertical : !vertical;  // up or left
  canvas.Brush()->SetColor(color);
  for (int i = 0; i < size; ++i) {
    const int row = towardsStart ? i : size - 1 - i;
    const int offset = row - size / 2;
    if (vertical) canvas.FillRect(Rect(cx - i, cy + offset, cx + i + 1, cy + offset + 1));
    else canvas.FillRect(Rect(cx + offset, cy - i, cx + offset + 1, cy + i + 1));
  }
}

void TUpDown::Paint() {
  TCanvas& canvas = *Canvas();
  const bool vertical = FOrientation == TUDOrientation::udVertical;
  for (TUDBtnType button : {TUDBtnType::btNext, TUDBtnType::btPrev}) {
    TRect face = ButtonRect(button);
    const int size = std::max(1, std::min(face.Width(), face.Height()) / 3);
    const bool pushed = FPressed && FOverPressed && FPressedButton == button;
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(face);
    DrawEdge(canvas.Handle(), &face, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    if (pushed) OffsetRect(face, 1, 1);
    if (Enabled()) {
      PaintArrow(canvas, face, size, button, vertical, clBtnText);
      continue;
    }
    TRect shifted = face;
    OffsetRect(shifted, 1, 1);
    PaintArrow(canvas, shifted, size, button, vertical, clBtnHighlight);
    PaintArrow(canvas, face, size, button, vertical, clBtnShadow);
  }
}

}  // namespace vcl

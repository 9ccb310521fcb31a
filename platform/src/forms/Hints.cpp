// Hints: the hint window, and the application's side of them — the pause while the pointer
// rests on a control, the control's say through CM_HINTSHOWPAUSE and CM_HINTSHOW, the timeout
// that hides the hint, and the long hint the application keeps for the control under the pointer.
#include <algorithm>
#include <utility>

#include "vcl/Forms.h"

namespace vcl {

namespace {

constexpr UINT_PTR kHintTimerId = 1;
// The arrow pointer reaches this far below its hot spot; a hint starts under it.
constexpr int32_t kCursorHeight = 20;
// The text's distance from the window's left and top edges, frame included, and what the
// window adds to the text's size for both sides.
constexpr int32_t kTextLeft = 3, kTextTop = 2;
constexpr int32_t kExtraWidth = 6, kExtraHeight = 4;

// The control a hint at it belongs to: it, or the nearest parent with ShowHint set.
TControl* GetHintControl(TControl* control) {
  while (control && !control->ShowHint()) control = control->Parent();
  if (control && control->IsDesigning()) return nullptr;
  return control;
}

// The hint of the control, or of the nearest parent that has one.
std::string GetHint(const TControl* control) {
  for (; control; control = control->Parent())
    if (!control->Hint().empty()) return control->Hint();
  return {};
}

}  // namespace

std::string GetShortHint(const std::string& hint) { return hint.substr(0, hint.find('|')); }

std::string GetLongHint(const std::string& hint) {
  const size_t bar = hint.find('|');
  return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

TFont* TScreen::HintFont() {
  if (!FHintFont) {
    FHintFont = std::make_unique<TFont>();
    FHintFont->SetColor(clInfoText);
  }
  return FHintFont.get();
}

// ---------------------------------------------------------------------------------------

VCL_CLASS_INFO(THintWindow) {}

THintWindow::THintWindow(TComponent* owner) : TPopupWindow(owner) {
  SetColor(clInfoBk);
  if (Screen) Font()->Assign(Screen->HintFont());
}

TRect THintWindow::CalcHintRect(int32_t maxWidth, const std::string& hint, void*) {
  TRect r = Rect(0, 0, std::max(1, maxWidth - kExtraWidth), 0);
  TBitmap measure;
  measure.Canvas()->SetFont(Font());
  DrawText(measure.Canvas()->Handle(), hint, -1, &r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  return Rect(0, 0, r.Width() + kExtraWidth, r.Height() + kExtraHeight);
}

void THintWindow::ActivateHint(TRect rect, const std::string& hint) {
  SetCaption(hint);
  const int32_t width = rect.Width(), height = rect.Height();
  TPoint cursor;
  GetCursorPos(&cursor);
  const TRect work = Screen ? Screen->MonitorFromPoint(rect.TopLeft())->WorkareaRect() : rect;
  int32_t left = std::max(work.Left, std::min(rect.Left, work.Right - width));
  int32_t top = rect.Top;
  if (top + height > work.Bottom) top = cursor.Y - height;
  top = std::max(work.Top, std::min(top, work.Bottom - height));
  SetBounds(left, top, width, height);
  Invalidate();
  Show();
}

void THintWindow::Paint() {
  TCanvas& canvas = *Canvas();
  const TRect all = ClientRect();
  canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(all);
  canvas.Brush()->SetColor(clWindowFrame);
  canvas.FrameRect(all);
  canvas.SetFont(Font());
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  TRect text = Rect(kTextLeft, kTextTop, all.Right - (kExtraWidth - kTextLeft), all.Bottom - (kExtraHeight - kTextTop));
  DrawText(canvas.Handle(), Caption(), -1, &text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

// ---------------------------------------------------------------------------------------

void TApplication::SetShowHint(bool value) {
  if (FShowHint == value) return;
  FShowHint = value;
  if (!value) CancelHint();
}

void TApplication::SetHint(const std::string& value) {
  if (FHint == value) return;
  FHint = value;
  OnHint(this);
}

void TApplication::HintMouseMessage(TPoint screen) {
  if (!FShowHint) return;
  TControl* control = GetHintControl(FindDragTarget(screen, true));
  if (!control) return CancelHint();
  if (control == FHintControl && FHintCursorRect.Contains(screen)) return;
  const bool wasActive = FHintActive;
  int32_t pause = wasActive ? FHintShortPause : FHintPause;
  control->Perform(CM_HINTSHOWPAUSE, wasActive, reinterpret_cast<intptr_t>(&pause));
  CancelHint();
  FHintActive = wasActive;
  FHintControl = control;
  StartHintTimer(pause, true);
}

void TApplication::ActivateHint(TPoint cursorPos) {
  FHintActive = false;
  THintInfo info;
  if (FShowHint && FHintControl && GetHintControl(FindDragTarget(cursorPos, true)) == FHintControl) {
    TControl* control = FHintControl;
    info.HintControl = control;
    info.HintPos = {cursorPos.X, cursorPos.Y + kCursorHeight};
    info.HintMaxWidth = Screen ? Screen->Width() : 1 << 15;
    info.HintColor = FHintColor;
    const TPoint origin = control->ClientToScreen({0, 0});
    const TPoint corner = control->Parent() ? control->Parent()->ClientToScreen({control->Left(), control->Top()})
                                            : TPoint{control->Left(), control->Top()};
    info.CursorRect = Bounds(corner.X - origin.X, corner.Y - origin.Y, control->Width(), control->Height());
    info.CursorPos = control->ScreenToClient(cursorPos);
    info.HideTimeout = FHintHidePause;
    info.HintStr = GetShortHint(GetHint(control));
    bool canShow = control->Perform(CM_HINTSHOW, 0, reinterpret_cast<intptr_t>(&info)) == 0;
    if (canShow) OnShowHint(info.HintStr, canShow, info);
    FHintActive = canShow && FHintControl == control;
    if (FHintActive && !info.HintStr.empty()) {
      const TPoint topLeft = control->ClientToScreen(info.CursorRect.TopLeft());
      const TPoint bottomRight = control->ClientToScreen(info.CursorRect.BottomRight());
      FHintCursorRect = Rect(topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y);
      if (!FHintWindow) FHintWindow = new THintWindow(nullptr);
      FHintWindow->SetColor(info.HintColor);
      TRect r = FHintWindow->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
      OffsetRect(r, info.HintPos.X, info.HintPos.Y);
      FHintWindow->ActivateHintData(r, info.HintStr, info.HintData);
      if (info.ReshowTimeout > 0) StartHintTimer(info.ReshowTimeout, true);
      else StartHintTimer(info.HideTimeout, false);
      return;
    }
  }
  if (info.ReshowTimeout > 0) StartHintTimer(info.ReshowTimeout, true);
  else CancelHint();
}

// Off every control the hint goes; the long hint follows the control under the pointer.
void TApplication::HintIdle() {
  if (FShowHint && !FMouseControl) CancelHint();
  SetHint(GetLongHint(GetHint(FMouseControl)));
}

void TApplication::CancelHint() {
  if (!FHintControl) return;
  HideHint();
  FHintControl = nullptr;
  FHintCursorRect = {};
  FHintActive = false;
  StopHintTimer();
}

void TApplication::HideHint() {
  if (THintWindow* window = std::exchange(FHintWindow, nullptr)) window->Free();
}

void TApplication::StartHintTimer(int32_t ms, bool show) {
  if (!FHintTimer)
    FHintTimer = AllocateHWnd([this](TMessage& m) {
      if (m.Msg == WM_TIMER) HintTimerExpired();
    });
  FHintShowsOnTimer = show;
  SetTimer(FHintTimer, kHintTimerId, uint32_t(std::max(0, ms)));
}

void TApplication::StopHintTimer() {
  if (FHintTimer) KillTimer(FHintTimer, kHintTimerId);
}

void TApplication::HintTimerExpired() {
  StopHintTimer();
  if (!FHintShowsOnTimer) return HideHint();
  TPoint cursor;
  GetCursorPos(&cursor);
  ActivateHint(cursor);
}

}  // namespace vcl

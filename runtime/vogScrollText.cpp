#include "vogScrollText.h"

#include "vcl/Forms.h"
#include "vogImage.h"

namespace vog {

using namespace vcl;

VCL_CLASS_INFO(TvogScrollText) {
  b.Property("Caption", &TvogScrollText::Caption, &TvogScrollText::SetCaption);
  b.Property("Interval", &TvogScrollText::Interval, &TvogScrollText::SetInterval).Default(30u);
  b.Property("Scrolling", &TvogScrollText::Scrolling, &TvogScrollText::SetScrolling).Default(false);
  // Always written: an empty spacer must not read back as the constructor's.
  b.Property("Spacer", &TvogScrollText::Spacer, &TvogScrollText::SetSpacer).NoDefault();
  b.Property("Step", &TvogScrollText::Step, &TvogScrollText::SetStep).Default(uint16_t(1));
  b.Property("SmartScroll", &TvogScrollText::SmartScroll, &TvogScrollText::SetSmartScroll).Default(true);
  b.Property("InitialPause", &TvogScrollText::InitialPause, &TvogScrollText::SetInitialPause).Default(500u);
  b.Property("TransferMouseClicks", &TvogScrollText::TransferMouseClicks, &TvogScrollText::SetTransferMouseClicks)
      .Default(false);
}

TvogScrollText::TvogScrollText(TComponent* owner) : TPaintBox(owner) {
  // The caption starts empty and does not follow the component's name.
  FControlStyle.Exclude(TControlStyleItem::csSetCaption);
  FPauseTimer = new TTimer(this);
  FPauseTimer->SetEnabled(FInitialPause != 0);
  FPauseTimer->SetInterval(FInitialPause);
  FPauseTimer->SetOnTimer(TNotifyEvent(this, &TvogScrollText::DoPause));
  FScrollTimer = new TTimer(this);
  FScrollTimer->SetEnabled(FScrolling);
  FScrollTimer->SetInterval(FInterval);
  FScrollTimer->SetOnTimer(TNotifyEvent(this, &TvogScrollText::Kickoff));
  SetWidth(30);
  SetHeight(13);
}

// The pause timer goes with the other owned components.
TvogScrollText::~TvogScrollText() {
  FScrollTimer->SetEnabled(false);
  FreeAndNil(FScrollTimer);
}

// --- properties

void TvogScrollText::SetCaption(const std::string& value) {
  TPaintBox::SetCaption(value);
  FOffset = 0;
  FPauseTimer->SetEnabled(false);
  if (FInitialPause != 0) FPauseTimer->SetEnabled(true);
  Invalidate();
}

void TvogScrollText::SetInterval(uint32_t value) {
  if (FInterval == value) return;
  FInterval = value;
  FScrollTimer->SetInterval(value);
}

void TvogScrollText::SetScrolling(bool value) {
  if (FScrolling == value) return;
  FScrolling = value;
  FScrollTimer->SetEnabled(value);
}

void TvogScrollText::SetSmartScroll(bool value) {
  if (FSmartScroll == value) return;
  FSmartScroll = value;
  Invalidate();
}

void TvogScrollText::SetInitialPause(uint32_t value) {
  if (FInitialPause == value) return;
  FInitialPause = value;
  FPauseTimer->SetInterval(value);
  FPauseTimer->SetEnabled(value != 0);
}

// --- timers

void TvogScrollText::DoPause(TObject*) { FPauseTimer->SetEnabled(false); }

void TvogScrollText::Kickoff(TObject*) {
  if (FPauseTimer->Enabled()) return;
  // A marquee on no form has no surface to draw on.
  if (!GetParentForm(this)) return;
  if (ShowsStill()) return;
  FOffset -= FStep;
  // The new frame goes straight over the old one: nothing is invalidated or erased.
  Paint();
}

// --- painting

bool TvogScrollText::ShowsStill() {
  if (!FSmartScroll) return false;
  Canvas()->SetFont(Font());
  return Canvas()->TextWidth(Caption()) <= Width();
}

void TvogScrollText::Paint() {
  TPaintBox::Paint();
  try {
    PaintText();
  } catch (...) {
    // A frame that cannot be drawn is skipped; the next tick draws again.
  }
}

void TvogScrollText::PaintText() {
  if (!Visible() && !IsDesigning()) return;
  if (Caption().empty()) return;
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(Color());
  canvas->Brush()->SetStyle(TBrushStyle::bsSolid);
  if (ShowsStill()) {
    canvas->TextOut(1, 1, Caption());
    return;
  }
  DrawScrollingRow();
}

// Copies of caption and spacer from the offset to the right edge, then the wrap by one period.
void TvogScrollText::DrawScrollingRow() {
  TCanvas* canvas = Canvas();
  const std::string row = Caption() + FSpacer;
  const int64_t w = canvas->TextWidth(row);
  if (w <= 0) return;
  // Ticks that drew nothing, or steps wider than a period, can leave the offset more than a
  // period behind; whole periods are dropped so that the row needs a bounded number of copies.
  if (FOffset < -w) FOffset = -w - (-FOffset) % w;
  canvas->TextOut(int(FOffset), 1, row);
  for (int64_t x = FOffset + w; x < Width(); x += w) canvas->TextOut(int(x), 1, row);
  if (FOffset + w < 0) FOffset += w;
}

// --- mouse

static uint32_t PressMessageFor(TMouseButton button, TShiftState shift) {
  if (shift.Contains(TShiftStateItem::ssLeft)) return WM_LBUTTONDOWN;
  if (shift.Contains(TShiftStateItem::ssRight)) return WM_RBUTTONDOWN;
  if (shift.Contains(TShiftStateItem::ssMiddle)) return WM_MBUTTONDOWN;
  // A press whose record carried no button keys: the button itself tells.
  if (button == TMouseButton::mbRight) return WM_RBUTTONDOWN;
  if (button == TMouseButton::mbMiddle) return WM_MBUTTONDOWN;
  return WM_LBUTTONDOWN;
}

// Walks the parent's controls topmost first. The record always carries MK_LBUTTON, so the
// image handles any press as a left one of its own (dragging its form, for example).
bool TvogScrollText::TransferPress(TMouseButton button, TShiftState shift, int x, int y) {
  if (!Parent()) return false;
  const TPoint screen = ClientToScreen({x, y});
  for (int i = Parent()->ControlCount() - 1; i >= 0; --i) {
    auto* image = dynamic_cast<TvogImage*>(Parent()->Controls(i));
    if (!image) continue;
    const TPoint local = image->ScreenToClient(screen);
    // The image's last column and row do not count.
    if (local.X < 0 || local.X >= image->Width() - 1 || local.Y < 0 || local.Y >= image->Height() - 1) continue;
    TMessage press = MakeMouseMessage(PressMessageFor(button, shift), MK_LBUTTON, local.X, local.Y);
    image->Dispatch(press);
    return true;
  }
  return false;
}

// In the designer a press belongs to the designer: nothing is passed on and no event fires.
void TvogScrollText::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (IsDesigning()) return;
  if (FTransferMouseClicks && TransferPress(button, shift, x, y)) return;
  TPaintBox::MouseDown(button, shift, x, y);
}

}  // namespace vog

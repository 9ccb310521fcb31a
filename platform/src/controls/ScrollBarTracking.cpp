// Following a press on a scroll bar.
#include "controls/ScrollBarTracking.h"

#include <utility>

#include "vcl/Messages.h"
#include "vcl/Windows.h"

namespace vcl {

namespace {

constexpr UINT_PTR kTrackTimer = 0x5CB0;

bool IsArrow(TScrollBarPart part) { return part == TScrollBarPart::StartArrow || part == TScrollBarPart::EndArrow; }

// The step a part takes: towards the start from the start arrow and the track before the thumb.
int StepCode(TScrollBarPart part) {
  switch (part) {
    case TScrollBarPart::StartArrow: return SB_LINEUP;
    case TScrollBarPart::EndArrow: return SB_LINEDOWN;
    case TScrollBarPart::TrackBefore: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
  }
}

}  // namespace

TScrollBarTracker::TScrollBarTracker(TWinControl& host, TBarOf barOf, TScrollTo scrollTo)
    : FHost(host), FBarOf(std::move(barOf)), FScrollTo(std::move(scrollTo)) {}

TScrollBarTracker::~TScrollBarTracker() {
  if (FTracking && FHost.HandleAllocated()) KillTimer(FHost.Handle(), kTrackTimer);
}

bool TScrollBarTracker::Press(TPoint client) {
  for (const bool vertical : {true, false}) {
    const std::optional<TScrollBarGeometry> bar = FBarOf(vertical);
    if (!bar) continue;
    const TScrollBarPart part = bar->PartAt(client);
    if (part == TScrollBarPart::None) continue;
    if (bar->ThumbLength() == 0) return true;
    FTracking = true;
    FVertical = vertical;
    FPart = part;
    FPointer = client;
    FOnPart = true;
    FRepeating = false;
    FHost.SetMouseCapture(true);
    if (part == TScrollBarPart::Thumb) {
      FGrab = bar->Along(client) - bar->ArrowLength() - bar->ThumbOffset();
      FThumbPosition = bar->State.Position;
    } else {
      FScrollTo(FVertical, StepCode(FPart), 0);
      SetTimer(FHost.Handle(), kTrackTimer, kFirstDelay);
    }
    FHost.Invalidate();
    return true;
  }
  return false;
}

bool TScrollBarTracker::PointerOnPart(const TScrollBarGeometry& bar) const {
  // The track's parts move with the thumb; an arrow is where it was.
  return IsArrow(FPart) ? bar.PartRect(FPart).Contains(FPointer) : bar.PartAt(FPointer) == FPart;
}

void TScrollBarTracker::Step() {
  const std::optional<TScrollBarGeometry> bar = FBarOf(FVertical);
  if (!bar) return Stop();
  if (PointerOnPart(*bar)) FScrollTo(FVertical, StepCode(FPart), 0);
  // The thumb may have reached the pointer, which ends the darkened track.
  const std::optional<TScrollBarGeometry> after = FBarOf(FVertical);
  const bool onPart = after && PointerOnPart(*after);
  if (onPart == FOnPart) return;
  FOnPart = onPart;
  FHost.Invalidate();
}

void TScrollBarTracker::Follow(TPoint client) {
  FPointer = client;
  const std::optional<TScrollBarGeometry> bar = FBarOf(FVertical);
  if (!bar) return Stop();
  if (FPart == TScrollBarPart::Thumb) {
    const int position = bar->PositionAtOffset(bar->Along(client) - FGrab - bar->ArrowLength());
    if (position == FThumbPosition) return;
    FThumbPosition = position;
    FScrollTo(FVertical, SB_THUMBTRACK, position);
    return;
  }
  const bool onPart = PointerOnPart(*bar);
  if (onPart == FOnPart) return;
  FOnPart = onPart;
  FHost.Invalidate();
}

void TScrollBarTracker::Stop() {
  if (!FTracking) return;
  FTracking = false;
  if (FHost.HandleAllocated()) KillTimer(FHost.Handle(), kTrackTimer);
  FHost.SetMouseCapture(false);
  FHost.Invalidate();
}

void TScrollBarTracker::Release() {
  const bool thumb = FPart == TScrollBarPart::Thumb;
  Stop();
  if (thumb) FScrollTo(FVertical, SB_THUMBPOSITION, FThumbPosition);
  FScrollTo(FVertical, SB_ENDSCROLL, 0);
}

bool TScrollBarTracker::Handle(TMessage& message) {
  if (message.Msg == WM_TIMER && message.WParam == kTrackTimer) {
    if (!FTracking) {
      KillTimer(FHost.Handle(), kTrackTimer);
      return true;
    }
    if (!FRepeating) {
      FRepeating = true;
      SetTimer(FHost.Handle(), kTrackTimer, kRepeatRate);
    }
    Step();
    return true;
  }
  if (!FTracking) return false;
  switch (message.Msg) {
    case WM_MOUSEMOVE: Follow({TWMMouse(message).XPos(), TWMMouse(message).YPos()}); return true;
    case WM_LBUTTONUP: Release(); return true;
    case WM_CAPTURECHANGED:
    case CM_CANCELMODE: {
      const bool vertical = FVertical;
      Stop();
      FScrollTo(vertical, SB_ENDSCROLL, 0);
      return false;
    }
    default: return false;
  }
}

TScrollBarLook TScrollBarTracker::Look(bool vertical, bool enabled, bool focused) const {
  TScrollBarLook look;
  look.Enabled = enabled;
  look.Focused = focused;
  if (FTracking && FVertical == vertical && FOnPart && FPart != TScrollBarPart::Thumb) look.Pressed = FPart;
  return look;
}

intptr_t TScrollBarTracker::HitTest(TPoint client) const {
  for (const bool vertical : {true, false})
    if (const std::optional<TScrollBarGeometry> bar = FBarOf(vertical); bar && bar->Bounds.Contains(client))
      return vertical ? HTVSCROLL : HTHSCROLL;
  return HTNOWHERE;
}

// A bar with nothing to scroll (a memo's whose text fits) shows greyed arrows, as the system's
// edit boxes show it.
void TScrollBarTracker::PaintBeside(TDeviceContext& dc, const TRect& clientInWindow, bool enabled) const {
  auto state = [this](bool vertical) -> std::optional<TScrollBarState> {
    const std::optional<TScrollBarGeometry> bar = FBarOf(vertical);
    if (!bar) return std::nullopt;
    return bar->State;
  };
  const std::optional<TScrollBarState> down = state(true), across = state(false);
  auto scrolls = [](const std::optional<TScrollBarState>& bar) { return bar && bar->MaxPosition() > 0; };
  DrawScrollBars(dc, clientInWindow, down, across, Look(true, enabled && scrolls(down)),
                 Look(false, enabled && scrolls(across)));
}

}  // namespace vcl

// Following a press on a scroll bar until its release, for every control that shows bars.
#pragma once

#include <functional>
#include <optional>

#include "controls/ScrollBarPainting.h"
#include "vcl/Controls.h"

namespace vcl {

// A press on an arrow steps a line and one on the track a page, both again after a delay and then
// at a steady rate while the button is held (the track until the thumb reaches the pointer, an
// arrow while the pointer is on it); a press on the thumb drags it, telling each new place, then
// the last place and the end of the scroll. The host gives the bars as they stand, hears the
// scroll codes and passes on its mouse and timer messages.
class TScrollBarTracker {
 public:
  // The host's bar on one side, in its client coordinates; nullopt when it shows none there.
  using TBarOf = std::function<std::optional<TScrollBarGeometry>(bool vertical)>;
  // A scroll code (SB_LINEUP ... SB_ENDSCROLL), with the thumb's place for SB_THUMBTRACK and
  // SB_THUMBPOSITION.
  using TScrollTo = std::function<void(bool vertical, int code, int position)>;

  TScrollBarTracker(TWinControl& host, TBarOf barOf, TScrollTo scrollTo);
  ~TScrollBarTracker();
  TScrollBarTracker(const TScrollBarTracker&) = delete;
  TScrollBarTracker& operator=(const TScrollBarTracker&) = delete;

  // A press at a client point of the host: on a bar, the bar follows it and true comes back. A bar
  // without a thumb takes the press and does nothing.
  bool Press(TPoint client);
  // The host's messages while a press is followed (moves, the release, the repeat timer) are
  // taken: true. The loss of the capture ends the press and goes on to the host.
  bool Handle(TMessage& message);
  bool Tracking() const { return FTracking; }
  // The bar's look: the part held down while the pointer is on it.
  TScrollBarLook Look(bool vertical, bool enabled, bool focused = false) const;
  // For hosts whose bars stand beside their client area: HTVSCROLL or HTHSCROLL over a bar,
  // else HTNOWHERE; and the bars drawn beside the client rectangle (window coordinates).
  intptr_t HitTest(TPoint client) const;
  void PaintBeside(TDeviceContext& dc, const TRect& clientInWindow, bool enabled) const;

  // A held arrow or track steps again after kFirstDelay, then every kRepeatRate.
  static constexpr uint32_t kFirstDelay = 400;
  static constexpr uint32_t kRepeatRate = 50;

 private:
  // One line or page, when the pointer is still on the part pressed.
  void Step();
  void Follow(TPoint client);
  void Release();
  // Ends the press: the timer and capture go, the bar repaints.
  void Stop();
  bool PointerOnPart(const TScrollBarGeometry& bar) const;

  TWinControl& FHost;
  TBarOf FBarOf;
  TScrollTo FScrollTo;
  bool FTracking = false;
  bool FVertical = true;
  TScrollBarPart FPart = TScrollBarPart::None;
  TPoint FPointer;
  bool FOnPart = false;
  bool FRepeating = false;
  int FGrab = 0;  // where on the thumb it was taken, from the thumb's start
  int FThumbPosition = 0;
};

}  // namespace vcl

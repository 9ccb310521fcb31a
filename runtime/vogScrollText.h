// The marquee of the pack: a paint box that draws its caption on one line and, while
// scrolling is on, moves it left a few pixels per timer tick, repeating caption and spacer
// without gaps. Presses can be passed on to a pack image lying under it.
#pragma once

#include <cstdint>
#include <string>

#include "vcl/ExtCtrls.h"

namespace vog {

/// A marquee that scrolls its caption by a timer of its own.
class TvogScrollText : public vcl::TPaintBox {
  VCL_CLASS(TvogScrollText, vcl::TPaintBox)
 public:
  explicit TvogScrollText(vcl::TComponent* owner);
  ~TvogScrollText() override;

  /// The caption is the control's text; setting it, by any path and even to the same text,
  /// puts the row back at offset 0 and starts the initial pause over.
  void SetCaption(const std::string& value) override;
  uint32_t Interval() const { return FInterval; }
  virtual void SetInterval(uint32_t value);
  bool Scrolling() const { return FScrolling; }
  virtual void SetScrolling(bool value);
  const std::string& Spacer() const { return FSpacer; }
  void SetSpacer(const std::string& value) { FSpacer = value; }
  uint16_t Step() const { return FStep; }
  void SetStep(uint16_t value) { FStep = value; }
  bool SmartScroll() const { return FSmartScroll; }
  virtual void SetSmartScroll(bool value);
  uint32_t InitialPause() const { return FInitialPause; }
  virtual void SetInitialPause(uint32_t value);
  bool TransferMouseClicks() const { return FTransferMouseClicks; }
  void SetTransferMouseClicks(bool value) { FTransferMouseClicks = value; }

  // Timer handlers: one scroll step, and the end of the initial pause.
  void Kickoff(vcl::TObject* sender);
  void DoPause(vcl::TObject* sender);

  /// The x position of the first drawn copy of caption and spacer: 0 or negative.
  int64_t ScrollOffset() const { return FOffset; }
  vcl::TTimer* ScrollTimer() const { return FScrollTimer; }
  vcl::TTimer* PauseTimer() const { return FPauseTimer; }

 protected:
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

 private:
  /// The caption, measured in the control's current font, fits and stands still.
  bool ShowsStill();
  void PaintText();
  void DrawScrollingRow();
  /// Hands the press to the pack image under the point; false when there is none.
  bool TransferPress(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);

  uint32_t FInterval = 30;
  bool FScrolling = false;
  std::string FSpacer = "... ";
  uint16_t FStep = 1;
  bool FSmartScroll = true;
  uint32_t FInitialPause = 500;
  bool FTransferMouseClicks = false;
  vcl::TTimer* FScrollTimer = nullptr;
  vcl::TTimer* FPauseTimer = nullptr;
  /// Wide enough that ticks while nothing is drawn (hidden, empty caption) never overflow it;
  /// the next drawing wraps it back into one period.
  int64_t FOffset = 0;
};

}  // namespace vog

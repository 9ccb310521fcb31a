// The classic scroll bar: where its arrows, track and thumb lie, and how it is drawn, for the
// bars of scrolling controls and memos and for the scroll bar control.
#pragma once

#include <cstdint>
#include <optional>

#include "graphics/DeviceContext.h"
#include "vcl/Controls.h"

namespace vcl {

constexpr int kScrollBarSize = 16;
// The smallest thumb a page shows as; without a page the thumb is square.
constexpr int kMinThumbSize = 8;

// Where a bar's thumb stands: `page` of `range` from `position`. The position runs from 0 to
// range - page, or to range - 1 without a page.
struct TScrollBarState {
  int Position = 0;
  int Range = 0;
  int Page = 0;
  int MaxPosition() const { return Page > 0 ? Range - Page : Range - 1; }
};

// The parts of a bar from its start (top or left) to its end.
enum class TScrollBarPart : uint8_t { None, StartArrow, TrackBefore, Thumb, TrackAfter, EndArrow };

// A bar's rectangle and state; what its painter draws and its tracker hits.
struct TScrollBarGeometry {
  TRect Bounds;
  bool Vertical = true;
  TScrollBarState State;

  int Length() const { return Vertical ? Bounds.Height() : Bounds.Width(); }
  // The arrows are square, shrunk alike when the bar is too short for both.
  int ArrowLength() const;
  int TrackLength() const { return Length() - 2 * ArrowLength(); }
  // The thumb's length along the track; 0 when the bar has none (nothing to scroll, no room).
  int ThumbLength() const;
  // How far the thumb stands from the track's start.
  int ThumbOffset() const;
  // The position whose thumb stands `offset` pixels from the track's start.
  int PositionAtOffset(int offset) const;
  TRect PartRect(TScrollBarPart part) const;
  TScrollBarPart PartAt(TPoint p) const;
  // The coordinate of a point along the bar, from its start.
  int Along(TPoint p) const { return Vertical ? p.Y - Bounds.Top : p.X - Bounds.Left; }
};

// How a bar looks beyond its state: the part held down, disabled (grey arrows, no thumb), and
// focused, which a dotted rectangle on the thumb shows.
struct TScrollBarLook {
  TScrollBarPart Pressed = TScrollBarPart::None;
  bool Enabled = true;
  bool Focused = false;
};

// The bars scrolling controls show beside their client rectangle: right of it and below it.
TRect VerticalBarBeside(const TRect& client);
TRect HorizontalBarBeside(const TRect& client);

void DrawScrollBar(TDeviceContext& dc, const TScrollBarGeometry& bar, const TScrollBarLook& look);

// Draws the bars given beside the client rectangle (window coordinates), right and below it,
// and the corner between the two when both are there.
void DrawScrollBars(TDeviceContext& dc, const TRect& client, const std::optional<TScrollBarState>& vertical,
                    const std::optional<TScrollBarState>& horizontal, const TScrollBarLook& verticalLook,
                    const TScrollBarLook& horizontalLook);

}  // namespace vcl

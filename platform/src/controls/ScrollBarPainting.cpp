// The classic scroll bar's parts and look.
#include "controls/ScrollBarPainting.h"

#include <algorithm>

#include "raster/Raster.h"
#include "vcl/Windows.h"

namespace vcl {

namespace {

raster::Pixel PixelOf(TColor color) { return raster::RgbToPixel(uint32_t(ColorToRGB(color))); }

// The track: the scroll-bar colour dithered with the highlight while it is the face colour, as
// the classic scheme shows it, else the scroll-bar colour itself. The dither is aligned to the
// surface, as brushes are.
void FillTrack(TDeviceContext& dc, const TRect& r) {
  const raster::Rect device = dc.ToDevice(r);
  if (ColorToRGB(clScrollBar) != ColorToRGB(clBtnFace)) {
    raster::FillRect(*dc.Target, device, PixelOf(clScrollBar), dc.EffectiveClip());
    return;
  }
  const raster::Surface pattern = raster::CheckerPattern(PixelOf(clBtnHighlight), PixelOf(clScrollBar));
  raster::RasterContext context;
  context.Brush.Pattern = &pattern;
  raster::PatBlt(*dc.Target, device, raster::rop::PatCopy, context, dc.EffectiveClip());
}

}  // namespace

int TScrollBarGeometry::ArrowLength() const { return std::max(0, std::min(kScrollBarSize, Length() / 2)); }

int TScrollBarGeometry::ThumbLength() const {
  const int track = TrackLength();
  const int maxPosition = State.MaxPosition();
  if (maxPosition <= 0 || track <= 0) return 0;
  const int thumb =
      State.Page > 0 ? std::max(kMinThumbSize, int(int64_t(track) * std::min(State.Page, State.Range) / State.Range))
                     : kScrollBarSize;
  return thumb <= track ? thumb : 0;
}

int TScrollBarGeometry::ThumbOffset() const {
  const int thumb = ThumbLength();
  if (thumb == 0) return 0;
  const int maxPosition = State.MaxPosition();
  return int(int64_t(TrackLength() - thumb) * std::clamp(State.Position, 0, maxPosition) / maxPosition);
}

int TScrollBarGeometry::PositionAtOffset(int offset) const {
  const int span = TrackLength() - ThumbLength();
  if (ThumbLength() == 0 || span <= 0) return 0;
  offset = std::clamp(offset, 0, span);
  return int((int64_t(offset) * State.MaxPosition() + span / 2) / span);
}

TRect TScrollBarGeometry::PartRect(TScrollBarPart part) const {
  const int arrow = ArrowLength(), length = Length();
  const int thumb = ThumbLength();
  // Without a thumb the track splits in halves.
  const int thumbStart = arrow + (thumb ? ThumbOffset() : TrackLength() / 2);
  const int thumbEnd = thumbStart + thumb;
  auto span = [&](int from, int to) {
    return Vertical ? Rect(Bounds.Left, Bounds.Top + from, Bounds.Right, Bounds.Top + to)
                    : Rect(Bounds.Left + from, Bounds.Top, Bounds.Left + to, Bounds.Bottom);
  };
  switch (part) {
    case TScrollBarPart::StartArrow: return span(0, arrow);
    case TScrollBarPart::TrackBefore: return span(arrow, thumbStart);
    case TScrollBarPart::Thumb: return span(thumbStart, thumbEnd);
    case TScrollBarPart::TrackAfter: return span(thumbEnd, length - arrow);
    case TScrollBarPart::EndArrow: return span(length - arrow, length);
    case TScrollBarPart::None: break;
  }
  return {};
}

TScrollBarPart TScrollBarGeometry::PartAt(TPoint p) const {
  if (!Bounds.Contains(p)) return TScrollBarPart::None;
  for (TScrollBarPart part : {TScrollBarPart::StartArrow, TScrollBarPart::TrackBefore, TScrollBarPart::Thumb,
                              TScrollBarPart::TrackAfter, TScrollBarPart::EndArrow})
    if (PartRect(part).Contains(p)) return part;
  return TScrollBarPart::None;
}

TRect VerticalBarBeside(const TRect& client) {
  return Rect(client.Right, client.Top, client.Right + kScrollBarSize, client.Bottom);
}

TRect HorizontalBarBeside(const TRect& client) {
  return Rect(client.Left, client.Bottom, client.Right, client.Bottom + kScrollBarSize);
}

// Arrows flat and pushed while held; the held part of the track dark; the thumb a raised
// button. A disabled bar greys its arrows and shows no thumb.
void DrawScrollBar(TDeviceContext& dc, const TScrollBarGeometry& bar, const TScrollBarLook& look) {
  FillTrack(dc, bar.Bounds);
  const uint32_t inactive = look.Enabled ? 0 : DFCS_INACTIVE;
  struct Arrow {
    TScrollBarPart Part;
    uint32_t Direction;
  };
  for (const Arrow a : {Arrow{TScrollBarPart::StartArrow, bar.Vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT},
                        Arrow{TScrollBarPart::EndArrow, bar.Vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT}}) {
    TRect r = bar.PartRect(a.Part);
    const uint32_t pushed = look.Enabled && look.Pressed == a.Part ? DFCS_PUSHED | DFCS_FLAT : 0;
    DrawFrameControl(&dc, &r, DFC_SCROLL, a.Direction | pushed | inactive);
  }
  if (!look.Enabled || bar.ThumbLength() == 0) return;
  if (look.Pressed == TScrollBarPart::TrackBefore || look.Pressed == TScrollBarPart::TrackAfter)
    raster::FillRect(*dc.Target, dc.ToDevice(bar.PartRect(look.Pressed)), PixelOf(cl3DDkShadow), dc.EffectiveClip());
  TRect thumb = bar.PartRect(TScrollBarPart::Thumb);
  DrawFrameControl(&dc, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
  if (!look.Focused) return;
  InflateRect(thumb, -3, -3);
  if (!thumb.IsEmpty()) DrawFocusRect(&dc, thumb);
}

void DrawScrollBars(TDeviceContext& dc, const TRect& client, const std::optional<TScrollBarState>& vertical,
                    const std::optional<TScrollBarState>& horizontal, const TScrollBarLook& verticalLook,
                    const TScrollBarLook& horizontalLook) {
  if (vertical) DrawScrollBar(dc, {VerticalBarBeside(client), true, *vertical}, verticalLook);
  if (horizontal) DrawScrollBar(dc, {HorizontalBarBeside(client), false, *horizontal}, horizontalLook);
  if (vertical && horizontal)
    raster::FillRect(*dc.Target, dc.ToDevice(Rect(client.Right, client.Bottom, client.Right + kScrollBarSize,
                                                   client.Bottom + kScrollBarSize)),
                     PixelOf(clBtnFace), dc.EffectiveClip());
}

}  // namespace vcl

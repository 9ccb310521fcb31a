// The drawing calls of the system on device contexts: colours and modes, frames and edges,
// block transfers, text and regions.
#include <algorithm>
#include <cmath>

#include "graphics/DeviceContext.h"
#include "graphics/RegionObject.h"
#include "text/DrawTextLayout.h"
#include "vcl/Windows.h"

namespace vcl {

using raster::PixelToRgb;
using raster::RgbToPixel;

static raster::Pixel ToPixel(TColor color) { return RgbToPixel(uint32_t(ColorToRGB(color)) & 0xFFFFFF); }

TColor SetTextColor(HDC dc, TColor color) {
  TColor old = TColor(PixelToRgb(dc->TextColor));
  dc->TextColor = ToPixel(color);
  return old;
}
TColor GetTextColor(HDC dc) { return TColor(PixelToRgb(dc->TextColor)); }

TColor SetBkColor(HDC dc, TColor color) {
  TColor old = TColor(PixelToRgb(dc->BkColor));
  dc->BkColor = ToPixel(color);
  return old;
}
TColor GetBkColor(HDC dc) { return TColor(PixelToRgb(dc->BkColor)); }

int SetBkMode(HDC dc, int mode) {
  int old = dc->BkMode;
  if (mode == TRANSPARENT || mode == OPAQUE) dc->BkMode = mode;
  return old;
}
int GetBkMode(HDC dc) { return dc->BkMode; }

// ---------------------------------------------------------------------------------------

namespace {

// One ring of an edge: the top and left lines in one colour, the bottom and right lines in
// another; the bottom-left and top-right corners belong to the bottom and right lines.
void DrawRing(TDeviceContext& dc, const raster::Rect& r, uint32_t sides, TColor topLeft, TColor bottomRight) {
  if (r.IsEmpty()) return;
  const raster::Region* clip = dc.EffectiveClip();
  raster::Pixel tl = ToPixel(topLeft), br = ToPixel(bottomRight);
  raster::Surface& s = *dc.Target;
  if (sides & BF_TOP) raster::FillRect(s, {r.Left, r.Top, r.Right - 1, r.Top + 1}, tl, clip);
  if (sides & BF_LEFT) raster::FillRect(s, {r.Left, r.Top, r.Left + 1, r.Bottom - 1}, tl, clip);
  if (sides & BF_BOTTOM) raster::FillRect(s, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, br, clip);
  if (sides & BF_RIGHT) raster::FillRect(s, {r.Right - 1, r.Top, r.Right, r.Bottom}, br, clip);
}

raster::Rect Shrink(const raster::Rect& r, uint32_t sides) {
  return {r.Left + ((sides & BF_LEFT) ? 1 : 0), r.Top + ((sides & BF_TOP) ? 1 : 0),
          r.Right - ((sides & BF_RIGHT) ? 1 : 0), r.Bottom - ((sides & BF_BOTTOM) ? 1 : 0)};
}

TRect ToLogical(const TDeviceContext& dc, const raster::Rect& r) {
  return {r.Left - dc.Origin.X, r.Top - dc.Origin.Y, r.Right - dc.Origin.X, r.Bottom - dc.Origin.Y};
}

void FillPixel(TDeviceContext& dc, int x, int y, TColor color) {
  raster::FillRect(*dc.Target, {x, y, x + 1, y + 1}, ToPixel(color), dc.EffectiveClip());
}

TColor CheckFace(uint32_t state) { return state & (DFCS_PUSHED | DFCS_INACTIVE) ? clBtnFace : clWindow; }

TColor CheckMark(uint32_t state) {
  return state & (DFCS_INACTIVE | DFCS_BUTTON3STATE) ? clBtnShadow : clWindowText;
}

// The classic check mark: seven columns three pixels tall, down to the fourth and up again.
void DrawCheckBox(TDeviceContext& dc, raster::Rect r, uint32_t state) {
  r = {r.Left, r.Top, r.Left + 13, r.Top + 13};
  DrawRing(dc, r, BF_RECT, clBtnShadow, clBtnHighlight);
  DrawRing(dc, Shrink(r, BF_RECT), BF_RECT, cl3DDkShadow, cl3DLight);
  raster::FillRect(*dc.Target, {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2}, ToPixel(CheckFace(state)),
                   dc.EffectiveClip());
  if (!(state & DFCS_CHECKED)) return;
  static const int kTop[7] = {5, 6, 7, 6, 5, 4, 3};
  for (int i = 0; i < 7; ++i)
    for (int dy = 0; dy < 3; ++dy) FillPixel(dc, r.Left + 3 + i, r.Top + kTop[i] + dy, CheckMark(state));
}

// A ring of two shades split along the falling diagonal, the inner one darker above, and
// the dot.
void DrawRadioButton(TDeviceContext& dc, raster::Rect r, uint32_t state) {
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const double d = std::hypot(x - 5.5, y - 5.5);
      const bool upperLeft = x + y < 11;
      TColor c;
      if (d > 6.0) continue;
      else if (d > 5.0) c = upperLeft ? clBtnShadow : clBtnHighlight;
      else if (d > 4.0) c = upperLeft ? cl3DDkShadow : cl3DLight;
      else if ((state & DFCS_CHECKED) && d <= 2.0) c = CheckMark(state);
      else c = CheckFace(state);
      FillPixel(dc, r.Left + x, r.Top + y, c);
    }
}

// A solid arrow of `size` rows, each one pixel longer at both ends than the one before,
// centred in r and pointing the way of a DFCS_SCROLL direction.
void DrawArrow(TDeviceContext& dc, const raster::Rect& r, uint32_t direction, int size, TColor color) {
  const raster::Pixel pixel = ToPixel(color);
  const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  const bool vertical = direction == DFCS_SCROLLUP || direction == DFCS_SCROLLDOWN;
  const bool towardsStart = direction == DFCS_SCROLLUP || direction == DFCS_SCROLLLEFT;
  for (int i = 0; i < size; ++i) {
    const int row = (towardsStart ? i : size - 1 - i) - size / 2;
    const raster::Rect line = vertical ? raster::Rect{cx - i, cy + row, cx + i + 1, cy + row + 1}
                                       : raster::Rect{cx + row, cy - i, cx + row + 1, cy + i + 1};
    raster::FillRect(*dc.Target, line, pixel, dc.EffectiveClip());
  }
}

// A scroll arrow's button: raised, sunken when pushed, or a flat shadow line all round when
// pushed flat; the arrow moves a pixel down and right while pushed and is embossed in grey
// when inactive.
void DrawScrollArrow(TDeviceContext& dc, const raster::Rect& r, uint32_t state) {
  const bool pushed = (state & DFCS_PUSHED) != 0;
  if (pushed && (state & DFCS_FLAT)) {
    DrawRing(dc, r, BF_RECT, clBtnShadow, clBtnShadow);
  } else if (pushed) {
    DrawRing(dc, r, BF_RECT, clBtnShadow, clBtnHighlight);
    DrawRing(dc, Shrink(r, BF_RECT), BF_RECT, cl3DDkShadow, cl3DLight);
  } else {
    DrawRing(dc, r, BF_RECT, cl3DLight, cl3DDkShadow);
    DrawRing(dc, Shrink(r, BF_RECT), BF_RECT, clBtnHighlight, clBtnShadow);
  }
  const int frame = pushed && (state & DFCS_FLAT) ? 1 : 2;
  const raster::Rect face{r.Left + frame, r.Top + frame, r.Right - frame, r.Bottom - frame};
  raster::FillRect(*dc.Target, face, ToPixel(clBtnFace), dc.EffectiveClip());
  const int size = std::max(1, (std::min(r.Right - r.Left, r.Bottom - r.Top) - 4) / 3);
  raster::Rect glyph = r;
  if (pushed) glyph = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
  const uint32_t direction = state & 0xFF;
  if (!(state & DFCS_INACTIVE)) {
    DrawArrow(dc, glyph, direction, size, clBtnText);
    return;
  }
  DrawArrow(dc, {glyph.Left + 1, glyph.Top + 1, glyph.Right + 1, glyph.Bottom + 1}, direction, size, clBtnHighlight);
  DrawArrow(dc, glyph, direction, size, clBtnShadow);
}

}  // namespace

bool DrawFrameControl(HDC dc, TRect* rect, uint32_t type, uint32_t state) {
  if (!dc || !rect) return false;
  raster::Rect r = dc->ToDevice(*rect);
  if (type == DFC_SCROLL && (state & 0xFF) <= DFCS_SCROLLRIGHT) {
    DrawScrollArrow(*dc, r, state);
    dc->Drawn();
    return true;
  }
  if (type != DFC_BUTTON) return false;
  if ((state & 0xFF) == DFCS_BUTTONCHECK || (state & 0xFF) == DFCS_BUTTON3STATE) {
    DrawCheckBox(*dc, r, state);
    dc->Drawn();
    return true;
  }
  if ((state & 0xFF) == DFCS_BUTTONRADIO) {
    DrawRadioButton(*dc, r, state);
    dc->Drawn();
    return true;
  }
  if ((state & 0xFF) != DFCS_BUTTONPUSH) return false;
  bool pushed = (state & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
  if (pushed) {
    DrawRing(*dc, r, BF_RECT, clBtnShadow, clBtnHighlight);
    DrawRing(*dc, Shrink(r, BF_RECT), BF_RECT, cl3DDkShadow, cl3DLight);
  } else {
    DrawRing(*dc, r, BF_RECT, clBtnHighlight, cl3DDkShadow);
    DrawRing(*dc, Shrink(r, BF_RECT), BF_RECT, cl3DLight, clBtnShadow);
  }
  raster::Rect face{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
  raster::FillRect(*dc->Target, face, ToPixel(clBtnFace), dc->EffectiveClip());
  if (state & DFCS_ADJUSTRECT) *rect = ToLogical(*dc, face);
  dc->Drawn();
  return true;
}

bool DrawEdge(HDC dc, TRect* rect, uint32_t edge, uint32_t flags) {
  if (!dc || !rect) return false;
  raster::Rect r = dc->ToDevice(*rect);
  uint32_t sides = flags & BF_RECT;
  uint32_t outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
  if (outer) {
    // A mono edge is one line of the window frame colour all round.
    if (flags & BF_MONO) DrawRing(*dc, r, sides, clWindowFrame, clWindowFrame);
    else if (outer & BDR_RAISEDOUTER) DrawRing(*dc, r, sides, cl3DLight, cl3DDkShadow);
    else DrawRing(*dc, r, sides, clBtnShadow, clBtnHighlight);
    r = Shrink(r, sides);
  }
  if (inner) {
    if (inner & BDR_RAISEDINNER) DrawRing(*dc, r, sides, clBtnHighlight, clBtnShadow);
    else DrawRing(*dc, r, sides, cl3DDkShadow, cl3DLight);
    r = Shrink(r, sides);
  }
  if (flags & BF_MIDDLE) raster::FillRect(*dc->Target, r, ToPixel(clBtnFace), dc->EffectiveClip());
  if (flags & BF_ADJUST) *rect = ToLogical(*dc, r);
  dc->Drawn();
  return true;
}

void DrawFocusRect(HDC dc, const TRect& rect) {
  raster::InvertFocusRect(*dc->Target, dc->ToDevice(rect), dc->EffectiveClip());
  dc->Drawn();
}

// ---------------------------------------------------------------------------------------

bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, uint32_t rop) {
  if (!dest) return false;
  const raster::Surface* src = source ? source->Target : nullptr;
  if (source) {
    sx += source->Origin.X;
    sy += source->Origin.Y;
  }
  raster::BitBlt(*dest->Target, x + dest->Origin.X, y + dest->Origin.Y, width, height, src, sx, sy, rop,
                 dest->Context(), dest->EffectiveClip());
  dest->Drawn();
  return true;
}

bool StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                uint32_t rop) {
  if (!dest || !source) return false;
  raster::StretchBlt(*dest->Target, x + dest->Origin.X, y + dest->Origin.Y, width, height, *source->Target,
                     sx + source->Origin.X, sy + source->Origin.Y, sw, sh, rop, dest->Context(),
                     dest->EffectiveClip());
  dest->Drawn();
  return true;
}

bool PatBlt(HDC dest, int x, int y, int width, int height, uint32_t rop) {
  if (!dest) return false;
  raster::PatBlt(*dest->Target, dest->ToDevice(Bounds(x, y, width, height)), rop, dest->Context(),
                 dest->EffectiveClip());
  dest->Drawn();
  return true;
}

// ---------------------------------------------------------------------------------------

int DrawText(HDC dc, const std::string& text, int length, TRect* rect, uint32_t format) {
  if (!dc || !rect || !dc->Font) return 0;
  std::string_view view(text);
  if (length >= 0 && size_t(length) < view.size()) view = view.substr(0, size_t(length));
  raster::Rect device = dc->ToDevice(*rect);
  text::TextLayout layout =
      text::LayoutDrawText(*dc->Font, view, text::Rect{device.Left, device.Top, device.Right, device.Bottom}, format);
  if (format & DT_CALCRECT) {
    const text::Rect& b = layout.Bounds;
    *rect = {b.Left - dc->Origin.X, b.Top - dc->Origin.Y, b.Right - dc->Origin.X, b.Bottom - dc->Origin.Y};
    return layout.TextHeight;
  }
  std::optional<raster::Pixel> background;
  if (dc->BkMode == OPAQUE) background = dc->BkColor;
  for (const raster::Rect& r : dc->EffectiveClip()->Rects())
    text::RenderLayout(*dc->Target, *dc->Font, layout, dc->TextColor, text::Rect{r.Left, r.Top, r.Right, r.Bottom},
                       background);
  dc->Drawn();
  return layout.TextHeight;
}

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  long long p = (long long)a * b;
  long long q = p / c, r = p % c;
  // Round half away from zero, as the system does.
  if (2 * std::llabs(r) >= std::llabs((long long)c)) q += ((p < 0) != (c < 0)) ? -1 : 1;
  return int(q);
}

// ---------------------------------------------------------------------------------------

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return new TRegionObject(raster::Rect{left, top, right, bottom});
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  if (!dest || !a || (mode != RGN_COPY && !b)) return ERROR_REGION;
  static const raster::RegionOp ops[] = {raster::RegionOp::And, raster::RegionOp::Or, raster::RegionOp::Xor,
                                         raster::RegionOp::Diff, raster::RegionOp::Copy};
  if (mode < RGN_AND || mode > RGN_COPY) return ERROR_REGION;
  return dest->Combine(*a, b ? *b : *a, ops[mode - 1]);
}

bool DeleteObject(HRGN region) {
  delete region;
  return region != nullptr;
}

bool PtInRegion(HRGN region, int x, int y) { return region && region->Region.Contains(x, y); }

int GetRgnBox(HRGN region, TRect* box) {
  if (!region || !box) return ERROR_REGION;
  raster::Rect b = region->Bounds();
  *box = {b.Left, b.Top, b.Right, b.Bottom};
  return region->Kind();
}

int OffsetRgn(HRGN region, int dx, int dy) {
  if (!region) return ERROR_REGION;
  return region->Offset(dx, dy);
}

std::vector<TRect> GetRegionRects(HRGN region) {
  std::vector<TRect> rects;
  if (!region) return rects;
  for (const raster::Rect& r : region->Region.Rects()) rects.push_back({r.Left, r.Top, r.Right, r.Bottom});
  return rects;
}

HRGN ExtCreateRegion(std::span<const TRect> rects) {
  std::vector<raster::Rect> pieces;
  pieces.reserve(rects.size());
  for (const TRect& r : rects) pieces.push_back({r.Left, r.Top, r.Right, r.Bottom});
  return new TRegionObject(raster::Region::FromRects(pieces));
}

int GetClipRgn(HDC dc, HRGN region) {
  if (!dc || !region) return -1;
  if (!dc->Clip) return 0;
  *region = TRegionObject(*dc->Clip);
  return 1;
}

int SelectClipRgn(HDC dc, HRGN region) {
  if (!dc) return ERROR_REGION;
  if (!region) {
    dc->Clip.reset();
    return SIMPLEREGION;
  }
  raster::Region clip = region->Region;
  clip.Offset(dc->Origin.X, dc->Origin.Y);
  dc->Clip = clip;
  return region->Kind();
}

}  // namespace vcl

// TCanvas: draws with its font, pen and brush onto the device context it is given.
#include "graphics/DeviceContext.h"
#include "text/DrawTextLayout.h"
#include "text/TextRun.h"
#include "vcl/Graphics.h"

namespace vcl {

using raster::RgbToPixel;

VCL_CLASS_INFO(TCanvas) {}

TCanvas::TCanvas() : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
  FFont->OnChange = TNotifyEvent(this, &TCanvas::FontChanged);
  FPen->OnChange = TNotifyEvent(this, &TCanvas::PenChanged);
  FBrush->OnChange = TNotifyEvent(this, &TCanvas::BrushChanged);
}

TCanvas::~TCanvas() = default;

void TCanvas::FontChanged(TObject*) { FState.Exclude(TCanvasStateItem::csFontValid); }
void TCanvas::PenChanged(TObject*) { FState.Exclude(TCanvasStateItem::csPenValid); }
void TCanvas::BrushChanged(TObject*) { FState.Exclude(TCanvasStateItem::csBrushValid); }

void TCanvas::SetHandle(HDC handle) {
  FHandle = handle;
  FState = handle ? TCanvasState{TCanvasStateItem::csHandleValid} : TCanvasState{};
}

void TCanvas::DeselectObjects() {
  FState = FHandle ? TCanvasState{TCanvasStateItem::csHandleValid} : TCanvasState{};
}

HDC TCanvas::Handle() {
  RequiredState({TCanvasStateItem::csHandleValid, TCanvasStateItem::csFontValid, TCanvasStateItem::csPenValid,
                 TCanvasStateItem::csBrushValid});
  return FHandle;
}

static raster::PenStyle PenStyleOf(TPenStyle s) {
  switch (s) {
    case TPenStyle::psDash: return raster::PenStyle::Dash;
    case TPenStyle::psDot: return raster::PenStyle::Dot;
    case TPenStyle::psDashDot: return raster::PenStyle::DashDot;
    case TPenStyle::psDashDotDot: return raster::PenStyle::DashDotDot;
    case TPenStyle::psClear: return raster::PenStyle::Null;
    default: return raster::PenStyle::Solid;
  }
}

static raster::PenMix PenMixOf(TPenMode m) {
  switch (m) {
    case TPenMode::pmXor: return raster::PenMix::XorPen;
    case TPenMode::pmNot: return raster::PenMix::Not;
    default: return raster::PenMix::CopyPen;
  }
}

void TCanvas::RequiredState(TCanvasState state) {
  if (FState.Contains(TCanvasStateItem::csHandleValid)) ValidateHandle();
  TCanvasState needed = state - FState;
  if (needed.Empty()) return;
  if (needed.Contains(TCanvasStateItem::csHandleValid)) {
    CreateHandle();
    if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
    FState.Include(TCanvasStateItem::csHandleValid);
  }
  TDeviceContext& dc = *FHandle;
  if (needed.Contains(TCanvasStateItem::csFontValid)) {
    dc.Font = FFont->Resolved();
    dc.TextColor = RgbToPixel(uint32_t(ColorToRGB(FFont->Color())));
    FState.Include(TCanvasStateItem::csFontValid);
  }
  if (needed.Contains(TCanvasStateItem::csPenValid)) {
    dc.Pen.Color = RgbToPixel(uint32_t(ColorToRGB(FPen->Color())));
    dc.Pen.Width = FPen->Width();
    dc.Pen.Style = PenStyleOf(FPen->Style());
    dc.PenMix = PenMixOf(FPen->Mode());
    FState.Include(TCanvasStateItem::csPenValid);
  }
  if (needed.Contains(TCanvasStateItem::csBrushValid)) {
    // Selecting a brush also sets the background: a solid brush draws text on its colour.
    uint32_t rgb = uint32_t(ColorToRGB(FBrush->Color()));
    dc.NullBrush = FBrush->Style() == TBrushStyle::bsClear && !FBrush->Bitmap();
    dc.Brush = raster::Brush{RgbToPixel(rgb), nullptr, 0, 0};
    if (TBitmap* pattern = FBrush->Bitmap()) {
      const raster::Surface& source = pattern->Surface();
      raster::Allocate(dc.BrushPattern, std::min(8, source.Width), std::min(8, source.Height), 32);
      for (int y = 0; y < dc.BrushPattern.Height; ++y)
        for (int x = 0; x < dc.BrushPattern.Width; ++x) raster::SetPixel(dc.BrushPattern, x, y, raster::GetPixel(source, x, y));
      dc.Brush.Pattern = &dc.BrushPattern;
    }
    if (FBrush->Style() == TBrushStyle::bsSolid) {
      dc.BkColor = RgbToPixel(rgb);
      dc.BkMode = OPAQUE;
    } else {
      dc.BkColor = RgbToPixel(~rgb & 0xFFFFFF);
      dc.BkMode = TRANSPARENT;
    }
    FState.Include(TCanvasStateItem::csBrushValid);
  }
}

void TCanvas::Changing() { OnChanging(this); }
void TCanvas::Changed() {
  FHandle->Drawn();
  OnChange(this);
}

void TCanvas::FillRect(const TRect& rect) {
  RequiredState({TCanvasStateItem::csHandleValid, TCanvasStateItem::csBrushValid});
  Changing();
  TDeviceContext& dc = *FHandle;
  if (!dc.NullBrush) raster::PatBlt(*dc.Target, dc.ToDevice(rect), raster::rop::PatCopy, dc.Context(), dc.EffectiveClip());
  Changed();
}

void TCanvas::FrameRect(const TRect& rect) {
  RequiredState({TCanvasStateItem::csHandleValid, TCanvasStateItem::csBrushValid});
  Changing();
  TDeviceContext& dc = *FHandle;
  if (!dc.NullBrush) raster::FrameRect(*dc.Target, dc.ToDevice(rect), dc.Context(), dc.EffectiveClip());
  Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  RequiredState({TCanvasStateItem::csHandleValid, TCanvasStateItem::csBrushValid, TCanvasStateItem::csPenValid});
  Changing();
  TDeviceContext& dc = *FHandle;
  raster::Rect r = dc.ToDevice(vcl::Rect(x1, y1, x2, y2));
  bool pen = dc.Pen.Style != raster::PenStyle::Null;
  int inset = pen ? std::max(1, dc.Pen.Width) / 2 + (std::max(1, dc.Pen.Width) % 2) : 0;
  raster::Rect inner{r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
  if (!dc.NullBrush) raster::PatBlt(*dc.Target, inner, raster::rop::PatCopy, dc.Context(), dc.EffectiveClip());
  if (pen) raster::DrawRectOutline(*dc.Target, r, dc.Pen, dc.PenMix, dc.EffectiveClip());
  Changed();
}

void TCanvas::MoveTo(int x, int y) {
  RequiredState({TCanvasStateItem::csHandleValid});
  FHandle->PenPos = {x, y};
}

TPoint TCanvas::PenPos() const { return FHandle ? FHandle->PenPos : TPoint{}; }

void TCanvas::LineTo(int x, int y) {
  RequiredState({TCanvasStateItem::csHandleValid, TCanvasStateItem::csPenValid});
  Changing();
  TDeviceContext& dc = *FHandle;
  raster::Point from{dc.PenPos.X + dc.Origin.X, dc.PenPos.Y + dc.Origin.Y};
  raster::Point to{x + dc.Origin.X, y + dc.Origin.Y};
  if (dc.Pen.Style != raster::PenStyle::Null) raster::DrawLine(*dc.Target, from, to, dc.Pen, dc.PenMix, dc.EffectiveClip());
  dc.PenPos = {x, y};
  Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
  RequiredState({TCanvasStateItem::csHandleValid, TCanvasStateItem::csPenValid});
  Changing();
  TDeviceContext& dc = *FHandle;
  std::vector<raster::Point> device;
  device.reserve(points.size());
  for (auto& p : points) device.push_back({p.X + dc.Origin.X, p.Y + dc.Origin.Y});
  if (dc.Pen.Style != raster::PenStyle::Null) raster::DrawPolyline(*dc.Target, device, dc.Pen, dc.PenMix, dc.EffectiveClip());
  Changed();
}

// Draws text clipped to the clip region's rectangles.
static void DrawRunClipped(TDeviceContext& dc, int x, int y, const std::string& text, const raster::Region* clip,
                           std::optional<raster::Pixel> background) {
  for (const raster::Rect& r : clip->Rects())
    text::DrawTextRun(*dc.Target, *dc.Font, x, y, text, dc.TextColor, text::Rect{r.Left, r.Top, r.Right, r.Bottom}, background);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  RequiredState({TCanvasStateItem::csHandleValid, TCanvasStateItem::csFontValid, TCanvasStateItem::csBrushValid});
  Changing();
  TDeviceContext& dc = *FHandle;
  std::optional<raster::Pixel> background;
  if (dc.BkMode == OPAQUE) background = dc.BkColor;
  DrawRunClipped(dc, x + dc.Origin.X, y + dc.Origin.Y, text, dc.EffectiveClip(), background);
  dc.PenPos = {x + text::MeasureText(*dc.Font, text).Width, y};
  Changed();
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
  RequiredState({TCanvasStateItem::csHandleValid, TCanvasStateItem::csFontValid, TCanvasStateItem::csBrushValid});
  Changing();
  TDeviceContext& dc = *FHandle;
  raster::Region clip;
  clip.Combine(*dc.EffectiveClip(), raster::Region(dc.ToDevice(rect)), raster::RegionOp::And);
  if (!dc.NullBrush) raster::FillRect(*dc.Target, dc.ToDevice(rect), dc.BkColor, &clip);
  DrawRunClipped(dc, x + dc.Origin.X, y + dc.Origin.Y, text, &clip, std::nullopt);
  Changed();
}

TSize TCanvas::TextExtent(const std::string& text) {
  RequiredState({TCanvasStateItem::csHandleValid, TCanvasStateItem::csFontValid});
  text::TextSize size = text::MeasureText(*FHandle->Font, text);
  return {size.Width, size.Height};
}

int TCanvas::TextWidth(const std::string& text) { return TextExtent(text).cx; }
int TCanvas::TextHeight(const std::string& text) { return TextExtent(text).cy; }

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  StretchDraw(Bounds(x, y, graphic->Width(), graphic->Height()), graphic);
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  RequiredState({TCanvasStateItem::csHandleValid});
  graphic->Draw(*this, rect);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
  // The font and the brush give a monochrome source its text and background colours.
  RequiredState({TCanvasStateItem::csHandleValid, TCanvasStateItem::csFontValid, TCanvasStateItem::csBrushValid});
  HDC src = source->Handle();
  Changing();
  TDeviceContext& dc = *FHandle;
  raster::StretchBlt(*dc.Target, dest.Left + dc.Origin.X, dest.Top + dc.Origin.Y, dest.Width(), dest.Height(),
                     *src->Target, sourceRect.Left + src->Origin.X, sourceRect.Top + src->Origin.Y,
                     sourceRect.Width(), sourceRect.Height(), FCopyMode, dc.Context(), dc.EffectiveClip());
  Changed();
}

void TCanvas::DrawFocusRect(const TRect& rect) {
  RequiredState({TCanvasStateItem::csHandleValid});
  Changing();
  TDeviceContext& dc = *FHandle;
  raster::InvertFocusRect(*dc.Target, dc.ToDevice(rect), dc.EffectiveClip());
  Changed();
}

TColor TCanvas::Pixel(int x, int y) {
  RequiredState({TCanvasStateItem::csHandleValid});
  TDeviceContext& dc = *FHandle;
  int dx = x + dc.Origin.X, dy = y + dc.Origin.Y;
  if (!dc.ClipContains(dx, dy)) return TColor(0xFFFFFFFF);
  return TColor(raster::PixelToRgb(raster::PixelInside(*dc.Target, dx, dy)));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  RequiredState({TCanvasStateItem::csHandleValid});
  Changing();
  TDeviceContext& dc = *FHandle;
  int dx = x + dc.Origin.X, dy = y + dc.Origin.Y;
  if (dc.ClipContains(dx, dy))
    raster::SetPixel(*dc.Target, dx, dy, RgbToPixel(uint32_t(ColorToRGB(color))));
  Changed();
}

TRect TCanvas::ClipRect() {
  RequiredState({TCanvasStateItem::csHandleValid});
  return FHandle->ClipBox();
}

}  // namespace vcl

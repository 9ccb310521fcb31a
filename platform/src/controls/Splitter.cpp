// Splitters: dragged to resize the aligned control beside them.
#include <algorithm>
#include <utility>

#include "backend.h"
#include "controls/DesignFrame.h"
#include "controls/Publishing.h"
#include "graphics/DeviceContext.h"
#include "raster/Raster.h"
#include "vcl/ExtCtrls.h"

namespace vcl {

VCL_CLASS_INFO(TSplitter) {
  using T = TSplitter;
  b.Publish("Align").Default(TAlign::alLeft);
  b.Property("AutoSnap", &T::AutoSnap, &T::SetAutoSnap).Default(true);
  b.Property("Beveled", &T::Beveled, &T::SetBeveled).Default(false);
  PublishAll(b, {"Color", "Constraints"});
  b.Publish("Cursor").Default(crHSplit);
  b.Property("MinSize", &T::MinSize, &T::SetMinSize).Default(30);
  b.Publish("ParentColor");
  b.Property("ResizeStyle", &T::ResizeStyle, &T::SetResizeStyle).Default(TResizeStyle::rsPattern);
  b.Publish("Visible");
  b.Property("OnCanResize", &T::OnCanResize);
  b.Property("OnMoved", &T::OnMoved);
  b.Property("OnPaint", &T::OnPaint);
}

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(Left(), Top(), 3, 3);
  SetAlign(TAlign::alLeft);
  SetCursor(crHSplit);
}

// A splitter freed while dragging leaves the input as it found it.
TSplitter::~TSplitter() {
  if (FControl) Application->SetInputHook(std::move(FOuterHook));
}

void TSplitter::SetBeveled(bool value) {
  if (FBeveled == value) return;
  FBeveled = value;
  Invalidate();
}

bool TSplitter::Horizontal() const { return Align() == TAlign::alLeft || Align() == TAlign::alRight; }

void TSplitter::RequestAlign() {
  TGraphicControl::RequestAlign();
  if (Cursor() != crHSplit && Cursor() != crVSplit) return;
  SetCursor(Align() == TAlign::alTop || Align() == TAlign::alBottom ? crVSplit : crHSplit);
}

// The control under the point just outside the aligned side; one closed to nothing counts a
// pixel wider towards the splitter, so that it can be dragged open again.
TControl* TSplitter::FindNeighbour() const {
  if (!Parent()) return nullptr;
  TPoint p{Left(), Top()};
  switch (Align()) {
    case TAlign::alLeft: --p.X; break;
    case TAlign::alRight: p.X += Width(); break;
    case TAlign::alTop: --p.Y; break;
    case TAlign::alBottom: p.Y += Height(); break;
    default: return nullptr;
  }
  const bool before = Align() == TAlign::alLeft || Align() == TAlign::alTop;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    TControl* c = Parent()->Controls(i);
    if (c == this || !c->Visible() || !c->Enabled()) continue;
    TRect r = c->BoundsRect();
    if (r.Width() == 0) (before ? r.Left : r.Right) += before ? -1 : 1;
    if (r.Height() == 0) (before ? r.Top : r.Bottom) += before ? -1 : 1;
    if (r.Contains(p)) return c;
  }
  return nullptr;
}

int32_t TSplitter::NeighbourSize() const { return Horizontal() ? FControl->Width() : FControl->Height(); }

int32_t TSplitter::SizeAt(int x, int y) const {
  const int split = Horizontal() ? x - FDownPos.X : y - FDownPos.Y;
  const bool before = Align() == TAlign::alLeft || Align() == TAlign::alTop;
  const int32_t size = NeighbourSize() + (before ? split : -split);
  if (FAutoSnap && size < FMinSize / 2) return 0;
  return size < FMinSize ? FMinSize : std::min(size, FMaxSize);
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft || IsDesigning() || FControl) return;
  FControl = FindNeighbour();
  if (!FControl) return;
  FDownPos = {x, y};
  // The largest size leaves MinSize to what the controls aligned along the same sides leave.
  const bool horizontal = Horizontal();
  FMaxSize = (horizontal ? Parent()->ClientWidth() : Parent()->ClientHeight()) - FMinSize;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    const TControl* c = Parent()->Controls(i);
    const TAlign a = c->Align();
    if (!c->Visible()) continue;
    if (horizontal && (a == TAlign::alLeft || a == TAlign::alRight)) FMaxSize -= c->Width();
    if (!horizontal && (a == TAlign::alTop || a == TAlign::alBottom)) FMaxSize -= c->Height();
  }
  FMaxSize += NeighbourSize();
  FNewSize = NeighbourSize();
  if (FResizeStyle == TResizeStyle::rsLine || FResizeStyle == TResizeStyle::rsPattern) DrawLine();
  // Esc, wherever the focus is, ends the drag where it began.
  FOuterHook = Application->InputHook();
  Application->SetInputHook([this](const backend::Event& e) {
    if (e.Kind != backend::Event::Type::KeyDown || e.Key != VK_ESCAPE) return FOuterHook && FOuterHook(e);
    StopSizing();
    return true;
  });
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!FControl) return;
  int32_t size = SizeAt(x, y);
  if (size == FNewSize || !CanResizeTo(size)) return;
  const bool line = FResizeStyle == TResizeStyle::rsLine || FResizeStyle == TResizeStyle::rsPattern;
  if (line) DrawLine();
  FNewSize = size;
  if (FResizeStyle == TResizeStyle::rsUpdate) ResizeNeighbour();
  if (line) DrawLine();
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && FControl) {
    if (FLineVisible) DrawLine();
    ResizeNeighbour();
    StopSizing();
  }
  TGraphicControl::MouseUp(button, shift, x, y);
}

bool TSplitter::CanResizeTo(int32_t& newSize) {
  bool accept = true;
  OnCanResize(this, newSize, accept);
  return accept;
}

// The side away from the splitter stays where it is.
void TSplitter::ResizeNeighbour() {
  if (FNewSize == NeighbourSize()) return;
  const int change = NeighbourSize() - FNewSize;
  TControl& c = *FControl;
  switch (Align()) {
    case TAlign::alLeft: c.SetWidth(FNewSize); break;
    case TAlign::alRight: c.SetBounds(c.Left() + change, c.Top(), FNewSize, c.Height()); break;
    case TAlign::alTop: c.SetHeight(FNewSize); break;
    case TAlign::alBottom: c.SetBounds(c.Left(), c.Top() + change, c.Width(), FNewSize); break;
    default: return;
  }
  Moved();
}

// Drawn on the parent over its children, where the splitter will stand at the new size.
void TSplitter::DrawLine() {
  FLineVisible = !FLineVisible;
  const bool before = Align() == TAlign::alLeft || Align() == TAlign::alTop;
  const int split = before ? FNewSize - NeighbourSize() : NeighbourSize() - FNewSize;
  TRect line = BoundsRect();
  if (Horizontal()) OffsetRect(line, split, 0);
  else OffsetRect(line, 0, split);
  const HWND window = Parent()->Handle();
  HDC dc = GetDC(window);
  if (!dc) return;
  // Inverting the colour bits leaves the alpha as it was.
  constexpr raster::Pixel kInvert = 0x00FFFFFF;
  const raster::Surface pattern = raster::CheckerPattern(kInvert, FResizeStyle == TResizeStyle::rsPattern ? 0 : kInvert);
  raster::RasterContext context;
  context.Brush.Pattern = &pattern;
  raster::PatBlt(*dc->Target, dc->ToDevice(line), raster::rop::PatInvert, context, dc->EffectiveClip());
  dc->Drawn();
  ReleaseDC(window, dc);
}

void TSplitter::StopSizing() {
  if (FLineVisible) DrawLine();
  FControl = nullptr;
  Application->SetInputHook(std::exchange(FOuterHook, nullptr));
}

void TSplitter::Dispatch(TMessage& message) {
  if (message.Msg == CM_CANCELMODE && FControl) StopSizing();
  TGraphicControl::Dispatch(message);
}

// The face in the splitter's colour; a bevel is a raised line along it.
void TSplitter::Paint() {
  TCanvas& canvas = *Canvas();
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(ClientRect());
  if (FBeveled) {
    TRect r = ClientRect();
    if (Horizontal()) InflateRect(r, -1, 2);
    else InflateRect(r, 2, -1);
    OffsetRect(r, 1, 1);
    canvas.Brush()->SetColor(clBtnHighlight);
    canvas.FrameRect(r);
    OffsetRect(r, -2, -2);
    canvas.Brush()->SetColor(clBtnShadow);
    canvas.FrameRect(r);
  }
  if (IsDesigning()) DrawDesignFrame(canvas, *this);
  OnPaint(this);
}

}  // namespace vcl

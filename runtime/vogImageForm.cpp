// The image's form work: shaping the form to the picture (a window region of the opaque
// pixels, or a colour key through a layered window), dragging the image or its form
// (plainly, as an outline, with sticky edges) and snapping the form's bottom edge.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "vcl/Messages.h"
#include "vogImage.h"
#include "vogLayeredWindow.h"
#include "vogMonitorRes.h"
#include "vogPack4.h"

namespace vog {

using namespace vcl;

namespace {

// Pixel reads a point outside the bitmap or the canvas's clip as this.
constexpr TColor kNoColour = TColor(0xFFFFFFFF);

// Appends the opaque runs of pixels 0 .. width - 1 of one row as one-row rectangles at (left, top).
template <class IsOpaque>
void AddRowRuns(std::vector<TRect>& runs, int left, int top, int width, IsOpaque&& opaque) {
  for (int x = 0; x < width;) {
    while (x < width && !opaque(x)) ++x;
    const int start = x;
    while (x < width && opaque(x)) ++x;
    if (x > start) runs.push_back(Rect(left + start, top, left + x, top + 1));
  }
}

// The key's bytes as a 24- or 32-bit row holds them (blue, green, red), or a value no pixel's low 24 bits
// make when the key is no RGB value and so matches no pixel.
uint32_t KeyInRows(TColor key) {
  if (key < 0 || key > 0xFFFFFF) return ~0u;
  const uint32_t rgb = uint32_t(key);
  return (rgb >> 16 & 0xFFu) | (rgb & 0xFF00u) | (rgb & 0xFFu) << 16;
}

// The opaque runs of the image's pixels (those whose colour as the canvas's Pixel reads it is not `key`),
// row by row, at offset (ox, oy): the window region's bands as they come. Where Pixel would read the
// bitmap's own 32- or 24-bit rows unclipped, the rows are compared directly, with the key in their format.
std::vector<TRect> OpaqueRuns(TCanvas* canvas, const TBitmap& bitmap, TColor key, int width, int height, int ox,
                              int oy) {
  std::vector<TRect> runs;
  const TPixelFormat format = bitmap.PixelFormat();
  const bool wide = format == TPixelFormat::pf32bit || format == TPixelFormat::pfDevice;
  HRGN probe = CreateRectRgn(0, 0, 0, 0);
  const bool clipped = GetClipRgn(canvas->Handle(), probe) != 0;
  DeleteObject(probe);
  if (clipped || (!wide && format != TPixelFormat::pf24bit)) {
    for (int y = 0; y < height; ++y)
      AddRowRuns(runs, ox, oy + y, width, [&](int x) { return canvas->Pixel(x, y) != key; });
    return runs;
  }
  const uint32_t keyBytes = KeyInRows(key);
  const bool outsideOpaque = kNoColour != key;
  for (int y = 0; y < height; ++y) {
    const int inside = y < bitmap.Height() ? std::min(width, bitmap.Width()) : 0;
    if (inside > 0) {
      const uint8_t* row = bitmap.ScanLine(y);
      if (wide) {
        AddRowRuns(runs, ox, oy + y, inside, [&](int x) {
          uint32_t word;
          std::memcpy(&word, row + 4 * x, 4);
          return (word & 0xFFFFFFu) != keyBytes;
        });
      } else {
        AddRowRuns(runs, ox, oy + y, inside, [&](int x) {
          const uint8_t* p = row + 3 * x;
          return (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16) != keyBytes;
        });
      }
    }
    if (!outsideOpaque || inside == width) continue;
    // Columns past the bitmap's right edge: the run ending at the edge goes on to the image's.
    if (!runs.empty() && runs.back().Top == oy + y && runs.back().Right == ox + inside) runs.back().Right = ox + width;
    else runs.push_back(Rect(ox + inside, oy + y, ox + width, oy + y + 1));
  }
  return runs;
}

// Snaps a coordinate onto an edge when it comes closer than the gap.
bool Snap(int32_t& coordinate, int32_t edge, int gap) {
  if (coordinate - edge <= -gap || coordinate - edge >= gap) return false;
  coordinate = edge;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Shaping

bool TvogSolvane::ShapingAllowed() const { return FImage && !FImage->IsDesigning() && !FImage->IsLoading(); }

void TvogSolvane::CreateTransparentForm() {
  if (!ShapingAllowed()) return;
  if (IsLayeredWindowCapablePlatform() && FLayeredWindow)
    CreateTransparentFormUsingLayeredWindows();
  else
    CreateTransparentFormUsingRegions();
}

void TvogSolvane::CreateTransparentFormUsingLayeredWindows() {
  if (!ShapingAllowed() || !FLayeredWindow || !IsLayeredWindowCapablePlatform()) return;
  FLayeredWindow->SetLayerColor(TransparentColor);
  FLayeredWindow->SetActive(true);
}

void TvogSolvane::CreateTransparentFormUsingRegions() {
  if (!ShapingAllowed()) return;
  TCustomForm* form = FImage->Form();
  if (!form) return;
  TPoint origin = form->ClientOrigin();
  int ox = origin.X - form->Left() + FImage->Left();
  int oy = origin.Y - form->Top() + FImage->Top();
  TCanvas* canvas = FImage->Canvas();
  const int width = FImage->Width();
  // Without columns there is no region at all, which removes the form's shape.
  HRGN region = nullptr;
  if (width > 0) {
    const auto& bitmap = static_cast<const TBitmap&>(*FImage->Picture()->Graphic());  // Canvas() made it one
    region = ExtCreateRegion(OpaqueRuns(canvas, bitmap, TransparentColor, width, FImage->Height(), ox, oy));
  }
  SetWindowRgn(form->Handle(), region, true);
}

// ---------------------------------------------------------------------------------------
// Dragging

void TvogImage::WMLButtonDown(TMessage& message) {
  TImage::Dispatch(message);
  TWMMouse mouse(message);
  if (!FSolvane->AutoDrag() || mouse.Keys() != MK_LBUTTON) return;
  if (IsForm() && Form()) FMonitorRes->SetPropertiesByWindowHandle(FForm->Handle());
  FSolvane->Dragging = true;
  FDownX = FLastX = mouse.XPos();
  FDownY = FLastY = mouse.YPos();
  FDownPosition = FSolvane->Position();
  if (IsDial() && FSolvane->Dial()->RotateStyle == TDialRotateStyle::drsCircular) {
    // The spin loop pumps messages and may come back after the image has gone.
    const TObjectWatch image(this);
    Perform(vog::VOGSPINDIAL, 0, 0);
    if (image.Gone()) return;
  }
  if (FSolvane->OutlineDrag()) StartOutline();
}

void TvogImage::StartOutline() {
  FOutlineRect = Rect(Left(), Top(), Left() + Width(), Top() + Height());
  if (IsForm()) {
    FOutlineWindow = 0;
    FOutlineDC = GetDC(0);
    TPoint topLeft = Parent()->ClientToScreen({FOutlineRect.Left, FOutlineRect.Top});
    TPoint bottomRight = Parent()->ClientToScreen({FOutlineRect.Right, FOutlineRect.Bottom});
    FOutlineRect = Rect(topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y);
    DrawOutline();
    return;
  }
  try {
    FOutlineWindow = Parent()->Handle();
    FOutlineDC = GetDC(FOutlineWindow);
    DrawOutline();
  } catch (...) {
  }
}

void TvogImage::DrawOutline() {
  if (FOutlineDC) DrawFocusRect(FOutlineDC, FOutlineRect);
}

void TvogImage::MoveOutline(int x, int y) {
  DrawOutline();
  OffsetRect(FOutlineRect, x - FLastX, y - FLastY);
  DrawOutline();
  FLastX = x;
  FLastY = y;
}

void TvogImage::MouseMove(TShiftState shift, int x, int y) {
  TImage::MouseMove(shift, x, y);
  if (!FSolvane->Dragging || !(FSolvane->AutoDrag() || IsDial())) return;
  if (OnvogMouseMove && !IsDesigning()) {
    try {
      OnvogMouseMove(this, shift, x, y);
    } catch (...) {
      return;
    }
  }
  if (FSolvane->OutlineDrag()) {
    MoveOutline(x, y);
  } else if (IsDial()) {
    DialMove(x, y);
  } else if (!IsForm()) {
    if (FSolvane->GraphicStyle() == TGraphicStyle::gsTrackBar) TrackBarMove(x, y);
    SetBounds(Left() + x - FLastX, Top() + y - FLastY, Width(), Height());
  } else {
    MoveForm(x, y);
  }
}

void TvogImage::MoveForm(int x, int y) {
  FLastX = x;
  FLastY = y;
  if (!Form()) return;
  int32_t newLeft = FForm->Left() + x - FDownX;
  int32_t newTop = FForm->Top() + y - FDownY;
  if (!FSolvane->Sticky()) {
    FSnappedTop = FSnappedLeft = FSnappedBottom = FSnappedRight = false;
  } else {
    int gap = FSolvane->StickyGap;
    int32_t areaLeft = FMonitorRes->TrueLeft();
    int32_t areaTop = FMonitorRes->TrueTop();
    int32_t areaRight = areaLeft + FMonitorRes->TrueWidth();
    int32_t areaBottom = areaTop + FMonitorRes->TrueHeight();
    FSnappedTop = Snap(newTop, areaTop, gap);
    FSnappedLeft = Snap(newLeft, areaLeft, gap);
    int32_t right = newLeft + FForm->Width();
    FSnappedRight = Snap(right, areaRight, gap);
    if (FSnappedRight) newLeft = areaRight - FForm->Width();
    int32_t bottom = newTop + FForm->Height();
    FSnappedBottom = Snap(bottom, areaBottom, gap);
    if (FSnappedBottom) newTop = areaBottom - FForm->Height();
  }
  FForm->SetBounds(newLeft, newTop, FForm->Width(), FForm->Height());
}

void TvogImage::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TImage::MouseUp(button, shift, x, y);
  if (!FSolvane->Dragging) return;
  if (FSolvane->AutoDrag()) FSolvane->Dragging = false;
  if (!FSolvane->OutlineDrag()) return;
  DrawOutline();
  if (FOutlineDC) ReleaseDC(FOutlineWindow, FOutlineDC);
  FOutlineDC = nullptr;
  if (IsForm()) {
    if (Form())
      FForm->SetBounds(FForm->Left() + FLastX - FDownX, FForm->Top() + FLastY - FDownY, FForm->Width(),
                       FForm->Height());
  } else {
    SetBounds(FOutlineRect.Left, FOutlineRect.Top, Width(), Height());
  }
}

// ---------------------------------------------------------------------------------------
// Bottom snap

void TvogImage::CheckBottomSnap() {
  if (!Form()) return;
  FSnappedBottom = FForm->Top() + FForm->Height() == FMonitorRes->TrueTop() + FMonitorRes->TrueHeight();
}

void TvogImage::ReSnapBottom() {
  if (!Form()) return;
  FMonitorRes->SetPropertiesByWindowHandle(FForm->Handle());
  FForm->SetTop(FMonitorRes->TrueTop() + FMonitorRes->TrueHeight() - FForm->Height());
  FSnappedBottom = true;
}

}  // namespace vog

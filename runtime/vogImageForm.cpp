// The image's form work: shaping the form to the picture (a window region of the opaque
// pixels, or a colour key through a layered window), dragging the image or its form
// (plainly, as an outline, with sticky edges) and snapping the form's bottom edge.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "vcl/Messages.h"
#include "vogImage.h"
#include "vogLayeredWindow.h"
#include "vogMonitorRes.h"
#include "vogPack4.h"

namespace vog {

using namespace vcl;

namespace {

// Adds one rectangle to the region being built; the first one becomes the region.
void AddRect(HRGN& region, int left, int top, int right, int bottom) {
  HRGN piece = CreateRectRgn(left, top, right, bottom);
  if (!region) {
    region = piece;
    return;
  }
  CombineRgn(region, region, piece, RGN_OR);
  DeleteObject(piece);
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
  const int height = FImage->Height();
  // The pixels are read a strip of columns at a time, row by row, so that reading walks along each
  // line of the picture's memory; the runs are then taken column by column from the strip's mask.
  constexpr int kStrip = 256;
  std::vector<uint8_t> opaque(size_t(std::max(height, 0)) * kStrip);
  HRGN region = nullptr;
  for (int strip = 0; strip < width; strip += kStrip) {
    const int columns = std::min(kStrip, width - strip);
    for (int y = 0; y < height; ++y) {
      uint8_t* row = opaque.data() + size_t(y) * columns;
      for (int i = 0; i < columns; ++i) row[i] = canvas->Pixel(strip + i, y) != TransparentColor;
    }
    for (int i = 0; i < columns; ++i) {
      const int x = strip + i;
      const uint8_t* column = opaque.data() + i;
      int firstRow = 0;
      bool open = true;
      for (int y = 0; y < height; ++y) {
        const bool inside = column[size_t(y) * columns];
        if (!inside && open) {
          AddRect(region, ox + x, oy + firstRow, ox + x + 1, oy + y);
          open = false;
        } else if (inside && !open) {
          firstRow = y;
          open = true;
        }
      }
      if (open) AddRect(region, ox + x, oy + firstRow, ox + x + 1, oy + height);
    }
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

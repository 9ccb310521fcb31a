// The image as an input control: the track-bar thumb's constrained moves, the dial's
// linear and circular turning (the spin loop), and the rotation that renders the dial.
// The rotation's roundings must not change with fused multiply-adds: the project builds in
// ISO C++ mode (-std=c++20), where GCC does not contract floating-point expressions.

#include <cmath>
#include <cstring>
#include <numbers>

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vogImage.h"

namespace vog {

using namespace vcl;

namespace {

// Whole degrees of arctan(q), truncated.
int ArcTanDegrees(long double q) { return int(std::atan(q) * 180.0L / std::numbers::pi_v<long double>); }

}  // namespace

int DialMouseAngle(int dx, int dy) {
  long double a = std::abs(dx);
  long double b = std::abs(dy);
  if (dx >= 0 && dy < 0) return dx == 0 ? 180 : 270 - ArcTanDegrees(b / a);
  if (dx < 0 && dy < 0) return 180 - ArcTanDegrees(a / b);
  if (dx < 0) return 90 - ArcTanDegrees(b / a);
  if (dy == 0) return 270;
  int angle = 360 - ArcTanDegrees(a / b);
  return angle == 360 ? 0 : angle;
}

int DialTargetOffset(int angle, int startAngle, int endAngle) {
  if (startAngle <= angle && angle <= endAngle) return angle - startAngle;
  int half = (360 - endAngle + startAngle) / 2;
  int unwrapped = angle < startAngle ? angle + 360 : angle;
  return unwrapped < endAngle + half ? endAngle - startAngle : 0;
}

// ---------------------------------------------------------------------------------------
// Track bar and dial moves

void TvogImage::TrackBarMove(int& x, int& y) {
  int32_t start = FSolvane->StartPosition();
  int32_t end = start + FSolvane->Range();
  if (FSolvane->Orientation == TTrackBarOrientation::trHorizontal) {
    y = FLastY;
    if (Left() < start || (Left() == start && x < FLastX)) {
      SetLeft(start);
      x = FLastX;
    }
    if (Left() > end || (Left() == end && x > FLastX)) {
      SetLeft(end);
      x = FLastX;
    }
    FSolvane->SetPosition(Left() - start);
  } else {
    x = FLastX;
    if (Top() < start || (Top() == start && y < FLastY)) {
      SetTop(start);
      y = FLastY;
    }
    if (Top() > end || (Top() == end && y > FLastY)) {
      SetTop(end);
      y = FLastY;
    }
    FSolvane->SetPosition(end - Top());
  }
}

void TvogImage::DialMove(int x, int y) {
  switch (FSolvane->Dial()->RotateStyle) {
    case TDialRotateStyle::drsVertical: {
      int turn = 4 * (FLastY - y);
      FSolvane->SetPosition(FLastX <= Picture()->Width() / 2 ? FDownPosition + turn : FDownPosition - turn);
      break;
    }
    case TDialRotateStyle::drsHorizontal: {
      int turn = 4 * (FLastX - x);
      FSolvane->SetPosition(FLastY <= Picture()->Height() / 2 ? FDownPosition - turn : FDownPosition + turn);
      break;
    }
    case TDialRotateStyle::drsCircular:
      FLastX = x;
      FLastY = y;
      break;
  }
}

// ---------------------------------------------------------------------------------------
// The spin loop

void TvogImage::VOGSPINDIAL(TMessage&) {
  if (!IsDial() || FSolvane->Dial()->RotateStyle != TDialRotateStyle::drsCircular) return;
  int centreX = Picture()->Width() / 2;
  int centreY = Picture()->Height() / 2;
  // The loop pumps messages, which may free the image (its form released, say): it then
  // ends at once and touches nothing of the image. Each loop, nested ones too, has its own
  // watch.
  const TObjectWatch image(this);
  while (!image.Gone() && FSolvane->Dragging && !Application->Terminated()) {
    try {
      SpinTowardsMouse(centreX, centreY, image);
    } catch (...) {
    }
  }
}

// One pass of the spin loop: steps towards the mouse's angle until it is reached, the mouse
// moves, the button is released or the image goes.
void TvogImage::SpinTowardsMouse(int centreX, int centreY, const TObjectWatch& image) {
  int snapX = FLastX;
  int snapY = FLastY;
  int angle = 0;
  try {
    angle = DialMouseAngle(snapX - centreX, snapY - centreY);
  } catch (...) {
  }
  TvogDial* dial = FSolvane->Dial();
  int target = DialTargetOffset(angle, dial->StartAngle(), dial->EndAngle());
  int32_t from = FSolvane->Position();
  bool forward = target > from;
  int step = DialSpinStep(dial->DragSpeed);
  int count = std::abs(target - from) / step;
  for (int i = 0; i <= count; ++i) {
    FSolvane->SetPosition(forward ? from + i * step : from - i * step);
    Application->ProcessMessages();
    if (image.Gone() || FLastX != snapX || FLastY != snapY || !FSolvane->Dragging || Application->Terminated()) break;
  }
}

// ---------------------------------------------------------------------------------------
// Rotation

void TvogSolvane::RotateBitmap(int32_t angle) {
  if (!FImage) return;  // a free-standing Solvane, such as the source of a copy, renders nothing
  TBitmap* target = FImage->Picture()->Bitmap();
  target->SetPixelFormat(TPixelFormat::pf32bit);
  TBitmap* original = FDial->Original();
  if (FGraphicStyle != TGraphicStyle::gsDial || original->Empty()) return;
  // The rotation moves 3-byte pixels: another format is rotated from a 24-bit copy.
  TBitmap converted;
  TBitmap* source = original;
  if (original->PixelFormat() != TPixelFormat::pf24bit) {
    converted.Assign(original);
    converted.SetPixelFormat(TPixelFormat::pf24bit);
    source = &converted;
  }
  TColor fill = original->TransparentColor();
  const int width = source->Width();
  const int height = source->Height();
  target->SetPixelFormat(TPixelFormat::pf24bit);
  target->SetSize(width, height);
  const int cx = width / 2;
  const int cy = height / 2;
  const long double theta = -(long double)angle * std::numbers::pi_v<long double> / 180.0f;
  const double s = double(std::sin(theta));
  const double c = double(std::cos(theta));
  if (height < 2) return;
  const uint8_t fillPixel[3] = {uint8_t(fill >> 16), uint8_t(fill >> 8), uint8_t(fill)};
  const int maxX = width - 1;
  const int maxY = height - 1;
  for (int y = maxY; y >= 0; --y) {
    const double v = 2.0 * (y - cy) + 1;
    const double vs = v * s;
    const double vc = v * c;
    uint8_t* row = target->ScanLine(y);
    for (int x = maxX; x >= 0; --x) {
      const double u = 2.0 * (x - cx) + 1;
      uint8_t* pixel = row + 3 * x;
      const int sx = (int(std::nearbyint(u * c - vs)) - 1) / 2 + cx;
      if (sx < 0 || sx > maxX) {
        std::memcpy(pixel, fillPixel, 3);
        continue;
      }
      const int sy = (int(std::nearbyint(u * s + vc)) - 1) / 2 + cy;
      if (sy < 0 || sy > maxY) {
        std::memcpy(pixel, fillPixel, 3);
        continue;
      }
      std::memcpy(pixel, source->ScanLine(sy) + 3 * sx, 3);
    }
  }
  target->Modified();
  target->SetTransparentColor(original->TransparentColor());
}

}  // namespace vog

// The image as an input control: the track-bar thumb's constrained moves, the dial's
// linear and circular turning (the spin loop), and the rotation that renders the dial.

#include <cmath>
#include <numbers>

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vogDialRotation.h"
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
  TBitmap* original = FDial->Original();
  const bool renders = FGraphicStyle == TGraphicStyle::gsDial && !original->Empty();
  // Every call leaves a picture of 32 bits a pixel unless it renders; one that renders all its
  // rows goes straight to 24 bits, since converting pixels that are all overwritten changes nothing.
  if (!renders || original->Height() < 2) target->SetPixelFormat(TPixelFormat::pf32bit);
  if (!renders) return;
  // The rotation moves 3-byte pixels: another format is rotated from a 24-bit copy.
  TBitmap converted;
  TBitmap* source = original;
  if (original->PixelFormat() != TPixelFormat::pf24bit) {
    converted.Assign(original);
    converted.SetPixelFormat(TPixelFormat::pf24bit);
    source = &converted;
  }
  TColor fill = original->TransparentColor();
  target->SetPixelFormat(TPixelFormat::pf24bit);
  target->SetSize(source->Width(), source->Height());
  if (source->Height() < 2) return;  // a single row has no stride
  TDialPixels pixels;
  pixels.Source = source->ScanLine(0);
  pixels.Stride = source->ScanLine(1) - pixels.Source;
  pixels.Target = target->ScanLine(0);
  pixels.Width = source->Width();
  pixels.Height = source->Height();
  pixels.Fill[0] = uint8_t(fill >> 16);
  pixels.Fill[1] = uint8_t(fill >> 8);
  pixels.Fill[2] = uint8_t(fill);
  RotateDialPixels(pixels, angle);
  target->Modified();
  target->SetTransparentColor(original->TransparentColor());
}

}  // namespace vog

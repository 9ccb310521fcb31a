// The image's settings objects (TvogDial, TvogSolvane: their rules and the position model)
// and the image control's life cycle and message routing.
#include "vogImage.h"

#include <cmath>
#include <limits>

#include "vcl/SysUtils.h"
#include "vogLayeredWindow.h"
#include "vogMonitorRes.h"
#include "vogPack4.h"

namespace vog {

using namespace vcl;

namespace {

// Truncates toward zero as the platform's Trunc does; a result out of the 32-bit range
// raises instead of wrapping.
int32_t TruncToInt(long double value) {
  long double t = std::trunc(value);
  if (!(t >= std::numeric_limits<int32_t>::min() && t <= std::numeric_limits<int32_t>::max()))
    throw ERangeError("Floating point value out of range");
  return int32_t(t);
}

long double Divide(long double a, long double b) {
  if (b == 0) throw EZeroDivide("Floating point division by zero");
  return a / b;
}

bool IsAngle(int32_t value) { return value >= 0 && value <= 360; }

}  // namespace

// ---------------------------------------------------------------------------------------
// TvogDial

VCL_CLASS_INFO(TvogDial) {
  b.Property("Original", &TvogDial::Original, &TvogDial::SetOriginal);
  b.Property("RotateStyle", &TvogDial::RotateStyle).Default(TDialRotateStyle::drsCircular);
  b.Property("StartAngle", &TvogDial::StartAngle, &TvogDial::SetStartAngle).Type(SubrangeType("TDialAngle", 1, 360)).Default(270);
  b.Property("EndAngle", &TvogDial::EndAngle, &TvogDial::SetEndAngle).Type(SubrangeType("TDialAngle", 1, 360)).Default(330);
  b.Property("DragSpeed", &TvogDial::DragSpeed).Default(TDialDragSpeed::ddsFast);
}

TvogDial::TvogDial() : FOriginal(std::make_unique<TBitmap>()) {}
TvogDial::~TvogDial() = default;

void TvogDial::SetOriginal(TBitmap* value) { FOriginal->Assign(value); }

TDialAngle TvogDial::StartAngle() const { return TDialAngle(FSolvane->StartPosition()); }
void TvogDial::SetStartAngle(TDialAngle value) { FSolvane->SetStartPosition(value); }
TDialAngle TvogDial::EndAngle() const { return TDialAngle(FSolvane->Range()); }
void TvogDial::SetEndAngle(TDialAngle value) { FSolvane->SetRange(value); }

// ---------------------------------------------------------------------------------------
// TvogSolvane

VCL_CLASS_INFO(TvogSolvane) {
  using S = TvogSolvane;
  b.Property("TransparentColor", &S::TransparentColor).Type(ColorType()).Default(clLime);
  b.Property("Orientation", &S::Orientation).Default(TTrackBarOrientation::trHorizontal);
  b.Property("GraphicStyle", &S::GraphicStyle, &S::SetGraphicStyle).Default(TGraphicStyle::gsImage);
  b.Property("OutlineDrag", &S::OutlineDrag, &S::SetOutlineDrag).Default(false);
  b.Property("Sticky", &S::Sticky, &S::SetSticky).Default(false);
  b.Property("StickyGap", &S::StickyGap).Default(20);
  b.Property("StartPosition", &S::StartPosition, &S::SetStartPosition).Default(0);
  b.Property("Position", &S::Position, &S::SetPosition).Default(0);
  b.Property("Range", &S::Range, &S::SetRange).Default(100);
  b.Property("AutoDrag", &S::AutoDrag, &S::SetAutoDrag).Default(false);
  b.Property("LayeredWindow", &S::LayeredWindow, &S::SetLayeredWindow);
  b.Property("Dial", &S::Dial, &S::SetDial);
}

TvogSolvane::TvogSolvane() : FDial(std::make_unique<TvogDial>()) { FDial->FSolvane = this; }
TvogSolvane::~TvogSolvane() = default;

void TvogSolvane::Assign(const TPersistent* source) {
  auto* other = dynamic_cast<const TvogSolvane*>(source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  TransparentColor = other->TransparentColor;
  Orientation = other->Orientation;
  SetGraphicStyle(other->FGraphicStyle);
  SetOutlineDrag(other->FOutlineDrag);
  SetSticky(other->FSticky);
  StickyGap = other->StickyGap;
  SetStartPosition(other->FStartPosition);
  SetPosition(other->FPosition);
  SetRange(other->FRange);
  SetAutoDrag(other->FAutoDrag);
}

bool TvogSolvane::IsFormStyle() const {
  return FGraphicStyle == TGraphicStyle::gsForm || FGraphicStyle == TGraphicStyle::gsTransparentForm;
}

void TvogSolvane::SetGraphicStyle(TGraphicStyle value) {
  if (value == FGraphicStyle) return;
  FGraphicStyle = value;
  if (IsFormStyle() && FOutlineDrag) SetSticky(false);
  if (value != TGraphicStyle::gsDial) return;
  SetOutlineDrag(false);
  SetAutoDrag(true);
  if (!IsAngle(FStartPosition)) SetStartPosition(0);
  if (!IsAngle(FRange)) SetRange(360);
}

void TvogSolvane::SetOutlineDrag(bool value) {
  if (value == FOutlineDrag) return;
  FOutlineDrag = value;
  if (value && IsFormStyle()) SetSticky(false);
  if (value && FGraphicStyle == TGraphicStyle::gsDial) FOutlineDrag = false;
}

void TvogSolvane::SetSticky(bool value) {
  FSticky = value;
  if (value && FOutlineDrag && IsFormStyle()) FSticky = false;
}

void TvogSolvane::SetAutoDrag(bool value) {
  if (value == FAutoDrag) return;
  FAutoDrag = FGraphicStyle == TGraphicStyle::gsDial || value;
}

void TvogSolvane::SetStartPosition(int32_t value) {
  if (value == FStartPosition) return;
  if (FGraphicStyle == TGraphicStyle::gsDial && !IsAngle(value)) value = 0;
  FStartPosition = value;
}

void TvogSolvane::SetRange(int32_t value) {
  if (value == FRange) return;
  if (FGraphicStyle == TGraphicStyle::gsDial && !IsAngle(value)) value = 360;
  FRange = value;
}

void TvogSolvane::SetPosition(int32_t value) {
  if (value == FPosition) return;
  switch (FGraphicStyle) {
    case TGraphicStyle::gsTrackBar:
      FPosition = value > FRange ? FRange : value;
      if (!Dragging && FImage) {
        if (Orientation == TTrackBarOrientation::trHorizontal)
          FImage->SetLeft(FStartPosition + FPosition);
        else
          FImage->SetTop(FStartPosition + FRange - FPosition);
      }
      break;
    case TGraphicStyle::gsDial: {
      int64_t clamped = std::min<int64_t>(value, int64_t(FRange) - FStartPosition);
      clamped = std::max<int64_t>(std::min<int64_t>(clamped, 360), 0);
      if (clamped != FPosition) {
        FPosition = int32_t(clamped);
        RotateBitmap(FPosition);
      }
      break;
    }
    default:
      FPosition = value;
  }
  DoPositionChange(this);
}

void TvogSolvane::SetLayeredWindow(TvogLayeredWindow* value) {
  FLayeredWindow = value;
  // The image hears of the window going, wherever the window stands.
  if (value && FImage) FImage->FreeNotification(value);
  if (value) value->SetLayerColor(TransparentColor);
}

void TvogSolvane::SetDial(TvogDial* value) { FDial->Assign(value); }

void TvogSolvane::DoPositionChange(TObject* sender) {
  if (FImage && FImage->OnPositionChange && !FImage->IsDesigning()) FImage->OnPositionChange(sender);
}

int32_t TvogSolvane::MapToPosition(int32_t scale) const {
  long double range = FRange;
  switch (Orientation) {
    case TTrackBarOrientation::trHorizontal:
      return TruncToInt(Divide((FImage ? FImage->Left() : 0) - (long double)FStartPosition, range) * scale);
    case TTrackBarOrientation::trVertical:
      return TruncToInt(Divide((long double)FStartPosition + FRange - (FImage ? FImage->Top() : 0), range) * scale);
  }
  return 0;
}

int32_t TvogSolvane::MapFromPosition(int32_t scale, int32_t value) const {
  return TruncToInt((long double)FStartPosition + TruncToInt(Divide(value, scale) * FRange));
}

// ---------------------------------------------------------------------------------------
// TvogImage: life cycle and message routing

VCL_CLASS_INFO(TvogImage) {
  b.QuietNotification();  // it reacts only to its layered window going, which it subscribes to
  b.Property("OnvogMouseMove", &TvogImage::OnvogMouseMove);
  b.Property("Solvane", &TvogImage::Solvane, &TvogImage::SetSolvane);
  b.Property("OnPositionChange", &TvogImage::OnPositionChange);
}

TvogImage::TvogImage(TComponent* owner)
    : TImage(owner), FSolvane(std::make_unique<TvogSolvane>()), FMonitorRes(new TvogMonitorRes(nullptr)) {
  FSolvane->FImage = this;
}

TvogImage::~TvogImage() {
  FreeAndNil(FMonitorRes);
  FSolvane.reset();
}

bool TvogImage::IsForm() const {
  return FSolvane->GraphicStyle() == TGraphicStyle::gsForm ||
         FSolvane->GraphicStyle() == TGraphicStyle::gsTransparentForm;
}

bool TvogImage::IsDial() const { return FSolvane->GraphicStyle() == TGraphicStyle::gsDial; }

TCustomForm* TvogImage::Form() {
  if (!FForm) FForm = GetParentForm(this);
  return FForm;
}

void TvogImage::Loaded() {
  TImage::Loaded();
  FForm = GetParentForm(this);
  if (FSolvane->GraphicStyle() == TGraphicStyle::gsTransparentForm && !IsDesigning()) FSolvane->CreateTransparentForm();
  if (IsDial()) FSolvane->RotateBitmap(FSolvane->Position());
}

void TvogImage::Notification(TComponent* component, TOperation operation) {
  TImage::Notification(component, operation);
  if (FSolvane && FSolvane->LayeredWindow() && component == FSolvane->LayeredWindow() &&
      operation == TOperation::opRemove)
    FSolvane->SetLayeredWindow(nullptr);
}

void TvogImage::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
      WMLButtonDown(message);
      break;
    case vog::VOGSPINDIAL:
      VOGSPINDIAL(message);
      break;
    default:
      TImage::Dispatch(message);
  }
}

}  // namespace vog

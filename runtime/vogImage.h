// The image of the pack: a picture that drags itself or its form, cuts its form to its
// non-transparent pixels, snaps the form to the work area's edges, or serves as a track-bar
// thumb or a rotating dial; with its settings objects TvogSolvane and TvogDial.
#pragma once

#include <cstdint>
#include <memory>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/TypInfo.h"
#include "vcl/Windows.h"

namespace vog {

class TvogImage;
class TvogSolvane;
class TvogLayeredWindow;
class TvogMonitorRes;

VCL_ENUM(TGraphicStyle, uint8_t, gsImage, gsForm, gsTransparentForm, gsTrackBar, gsDial)
VCL_ENUM(TTrackBarOrientation, uint8_t, trHorizontal, trVertical)
VCL_ENUM(TDialRotateStyle, uint8_t, drsHorizontal, drsVertical, drsCircular)
VCL_ENUM(TDialDragSpeed, uint8_t, ddsSlow, ddsMedium, ddsFast)
/// Whole degrees 1..360 in 16 bits: 0 points down from the centre, growing clockwise.
using TDialAngle = uint16_t;

using TvogMouseMove = vcl::TEvent<vcl::TObject*, vcl::TShiftState, int&, int&>;
}  // namespace vog

// Its arguments are all the platform's types, so the type's description lives beside them.
namespace vcl {
inline const TTypeInfo& VclEventTypeInfo(vog::TvogMouseMove*) {
  static const TTypeInfo info = MakeEventTypeInfo<vog::TvogMouseMove>("TvogMouseMove", "Sender, Shift, X, Y");
  return info;
}
}

namespace vog {

/// The mouse angle of a point (dx, dy) from a dial's centre, in whole degrees (0 down,
/// 90 left, 180 up, 270 right); the centre itself gives 270.
int DialMouseAngle(int dx, int dy);
/// Where a circular dial with the angles start..end heads for a mouse at angle: the offset
/// from the start, or the nearer end of the allowed arc when the angle lies outside it.
int DialTargetOffset(int angle, int startAngle, int endAngle);
/// The step in degrees of a circular spin.
inline int DialSpinStep(TDialDragSpeed speed) { return 2 * (int(speed) + 1); }

/// The dial's own settings: its unrotated picture and how the mouse turns it. The angles
/// are stored in the owning Solvane's StartPosition and Range.
class TvogDial : public vcl::TPersistent {
  VCL_CLASS(TvogDial, vcl::TPersistent)
 public:
  TvogDial();
  ~TvogDial() override;

  vcl::TBitmap* Original() const { return FOriginal.get(); }
  void SetOriginal(vcl::TBitmap* value);
  TDialAngle StartAngle() const;
  void SetStartAngle(TDialAngle value);
  TDialAngle EndAngle() const;
  void SetEndAngle(TDialAngle value);
  // The accessors under the names the design package binds to.
  vcl::TBitmap* GetOriginal() const { return Original(); }
  TDialAngle GetStartAngle() const { return StartAngle(); }
  TDialAngle GetEndAngle() const { return EndAngle(); }

  TDialRotateStyle RotateStyle = TDialRotateStyle::drsCircular;
  TDialDragSpeed DragSpeed = TDialDragSpeed::ddsFast;
  /// Set by the Solvane that owns the dial.
  TvogSolvane* FSolvane = nullptr;

 private:
  std::unique_ptr<vcl::TBitmap> FOriginal;
};

/// The behaviour settings of an image: its style, the drag options, the position model of
/// track bars and dials, and the shaping of its form.
class TvogSolvane : public vcl::TPersistent {
  VCL_CLASS(TvogSolvane, vcl::TPersistent)
 public:
  TvogSolvane();
  ~TvogSolvane() override;
  void Assign(const vcl::TPersistent* source) override;

  TGraphicStyle GraphicStyle() const { return FGraphicStyle; }
  void SetGraphicStyle(TGraphicStyle value);
  bool OutlineDrag() const { return FOutlineDrag; }
  void SetOutlineDrag(bool value);
  bool Sticky() const { return FSticky; }
  void SetSticky(bool value);
  int32_t StartPosition() const { return FStartPosition; }
  void SetStartPosition(int32_t value);
  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t value);
  int32_t Range() const { return FRange; }
  void SetRange(int32_t value);
  bool AutoDrag() const { return FAutoDrag; }
  void SetAutoDrag(bool value);
  TvogLayeredWindow* LayeredWindow() const { return FLayeredWindow; }
  void SetLayeredWindow(TvogLayeredWindow* value);
  TvogDial* Dial() const { return FDial.get(); }
  void SetDial(TvogDial* value);

  void DoPositionChange(vcl::TObject* sender);
  /// Between the thumb's pixel position and an application scale 0..scale; raise
  /// EZeroDivide for a Range (or a scale) of 0.
  int32_t MapToPosition(int32_t scale) const;
  int32_t MapFromPosition(int32_t scale, int32_t value) const;
  /// Renders the dial's Original turned clockwise by angle degrees into the image.
  void RotateBitmap(int32_t angle);
  void CreateTransparentForm();
  void CreateTransparentFormUsingRegions();
  void CreateTransparentFormUsingLayeredWindows();

  vcl::TColor TransparentColor = vcl::clLime;
  TTrackBarOrientation Orientation = TTrackBarOrientation::trHorizontal;
  uint16_t StickyGap = 20;
  // Not streamed: the owning image (set by it) and whether a mouse drag is under way.
  TvogImage* FImage = nullptr;
  bool Dragging = false;

 private:
  bool IsFormStyle() const;
  bool ShapingAllowed() const;
  TGraphicStyle FGraphicStyle = TGraphicStyle::gsImage;
  bool FOutlineDrag = false;
  bool FSticky = false;
  int32_t FStartPosition = 0;
  int32_t FPosition = 0;
  int32_t FRange = 100;
  bool FAutoDrag = false;
  TvogLayeredWindow* FLayeredWindow = nullptr;
  std::unique_ptr<TvogDial> FDial;
};

/// An image that drags itself or its form (plainly, as an outline, or snapping to the work
/// area's edges), cuts its form to its picture's opaque pixels, or serves as a track-bar thumb
/// or a rotating dial.
class TvogImage : public vcl::TImage {
  VCL_CLASS(TvogImage, vcl::TImage)
 public:
  explicit TvogImage(vcl::TComponent* owner);
  ~TvogImage() override;
  void Loaded() override;
  void Dispatch(vcl::TMessage& message) override;

  TvogSolvane* Solvane() const { return FSolvane.get(); }
  void SetSolvane(TvogSolvane* value) { FSolvane->Assign(value); }
  bool IsForm() const;
  bool IsDial() const;
  bool GetIsForm() const { return IsForm(); }
  bool GetIsDial() const { return IsDial(); }
  bool SnappedTop() const { return FSnappedTop; }
  bool SnappedLeft() const { return FSnappedLeft; }
  bool SnappedBottom() const { return FSnappedBottom; }
  bool SnappedRight() const { return FSnappedRight; }
  /// The form found when loading completed (or looked up on first need for an image made
  /// by code); nullptr when the image lies on no form.
  vcl::TCustomForm* Form();
  TvogMonitorRes* MonitorRes() const { return FMonitorRes; }

  void CreateTransparentForm() { FSolvane->CreateTransparentForm(); }
  int32_t MapToPosition(int32_t scale) const { return FSolvane->MapToPosition(scale); }
  int32_t MapFromPosition(int32_t scale, int32_t value) const { return FSolvane->MapFromPosition(scale, value); }
  /// Whether the form's bottom lies on the work area's bottom, and moving it there.
  void CheckBottomSnap();
  void ReSnapBottom();

  TvogMouseMove OnvogMouseMove;
  vcl::TNotifyEvent OnPositionChange;

 protected:
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  void WMLButtonDown(vcl::TMessage& message);
  void VOGSPINDIAL(vcl::TMessage& message);
  void StartOutline();
  void DrawOutline();
  void MoveOutline(int x, int y);
  void TrackBarMove(int& x, int& y);
  void DialMove(int x, int y);
  void MoveForm(int x, int y);
  void SpinTowardsMouse(int centreX, int centreY, const vcl::TObjectWatch& image);

  std::unique_ptr<TvogSolvane> FSolvane;
  TvogMonitorRes* FMonitorRes = nullptr;
  vcl::TCustomForm* FForm = nullptr;
  bool FSnappedTop = false;
  bool FSnappedLeft = false;
  bool FSnappedBottom = false;
  bool FSnappedRight = false;
  int FDownX = 0;
  int FDownY = 0;
  int FLastX = 0;
  int FLastY = 0;
  vcl::TRect FOutlineRect;
  vcl::HDC FOutlineDC = nullptr;
  vcl::HWND FOutlineWindow = 0;
  int32_t FDownPosition = 0;
};

}  // namespace vog

// Extra controls: panels with bevels, bevel lines and boxes, images that show a picture,
// paint boxes that leave their painting to an event, and the timer that ticks through the
// message loop.
#pragma once

#include <memory>

#include "vcl/StdCtrls.h"

namespace vcl {

VCL_ENUM(TPanelBevel, uint8_t, bvNone, bvLowered, bvRaised, bvSpace)
VCL_ENUM(TBevelShape, uint8_t, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer)
VCL_ENUM(TBevelStyle, uint8_t, bsLowered, bsRaised)

// Draws `width` rings inward from the rectangle's edge, the top and left lines in topColor,
// the bottom and right ones in bottomColor, and leaves the rectangle inside the rings.
void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

// A container with an outer and an inner bevel, a border between them and a caption in the
// middle. The bevels are painted inside the client area, which they do not reduce; aligned
// children are placed inside them. BorderStyle bsSingle adds a sunken edge around it.
class TPanel : public TCustomControl {
  VCL_CLASS(TPanel, TCustomControl)
 public:
  explicit TPanel(TComponent* owner);
  ~TPanel() override;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel value);
  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel value);
  int32_t BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int32_t value);  // at least 1
  int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int32_t value);  // at least 0
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  // Kept for form files: the panel always repaints its whole area and draws its own background.
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool value) { FFullRepaint = value; }
  bool ParentBackground() const { return FParentBackground; }
  void SetParentBackground(bool value) { FParentBackground = value; }
  // Kept for form files: it would keep an in-place active object from replacing the panel,
  // and the platform embeds no such objects.
  bool Locked() const { return FLocked; }
  void SetLocked(bool value) { FLocked = value; }

  TRect NonClientInsets() const override;
  void AlignControls(TControl* control, TRect& rect) override;

 protected:
  void Paint() override;
  void PaintNonClient(TDeviceContext& dc, const raster::Region& clip) override;

 private:
  void LayoutChanged();

  TAlignment FAlignment = TAlignment::taCenter;
  TPanelBevel FBevelInner = TPanelBevel::bvNone;
  TPanelBevel FBevelOuter = TPanelBevel::bvRaised;
  int32_t FBevelWidth = 1;
  int32_t FBorderWidth = 0;
  TBorderStyle FBorderStyle = TBorderStyle::bsNone;
  bool FFullRepaint = true;
  bool FParentBackground = true;
  bool FLocked = false;
};

// A bevelled line or box painted on the parent, or an invisible spacer.
class TBevel : public TGraphicControl {
  VCL_CLASS(TBevel, TGraphicControl)
 public:
  explicit TBevel(TComponent* owner);
  ~TBevel() override;
  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle value);

 protected:
  void Paint() override;

 private:
  TBevelShape FShape = TBevelShape::bsBox;
  TBevelStyle FStyle = TBevelStyle::bsLowered;
};

// A picture shown at its own size from the top-left corner, centred, or stretched (keeping
// its proportions when asked); with AutoSize the control takes the picture's size.
class TImage : public TGraphicControl {
  VCL_CLASS(TImage, TGraphicControl)
 public:
  explicit TImage(TComponent* owner);
  ~TImage() override;

  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* value) { FPicture->Assign(value); }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool Center() const { return FCenter; }
  void SetCenter(bool value);
  bool Proportional() const { return FProportional; }
  void SetProportional(bool value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool value);
  // Leaves the picture's transparent colour out when drawing it.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  // Paints the picture at once whenever its loading reports a part ready to show, instead
  // of at the next paint.
  bool IncrementalDisplay() const { return FIncrementalDisplay; }
  void SetIncrementalDisplay(bool value) { FIncrementalDisplay = value; }
  // The picture's loading progress, after any incremental painting.
  TProgressEvent OnProgress;
  // The canvas of the picture's bitmap: an empty picture first becomes a white bitmap of
  // the control's size. Raises EInvalidOperation when the picture holds another graphic.
  TCanvas* Canvas();

 protected:
  void Paint() override;
  // Where the picture goes in the client area.
  TRect DestRect() const;

 private:
  void PictureChanged(TObject*);
  void Progress(TObject* sender, TProgressStage stage, uint8_t percentDone, bool redrawNow, TRect r,
                std::string message);

  std::unique_ptr<TPicture> FPicture;
  bool FAutoSize = false;
  bool FCenter = false;
  bool FProportional = false;
  bool FStretch = false;
  bool FTransparent = false;
  bool FIncrementalDisplay = false;
};

// A graphic control whose painting is its OnPaint event, on a canvas prepared with the
// control's font and colour.
class TPaintBox : public TGraphicControl {
  VCL_CLASS(TPaintBox, TGraphicControl)
 public:
  explicit TPaintBox(TComponent* owner);
  ~TPaintBox() override;
  TNotifyEvent OnPaint;

 protected:
  void Paint() override;
};

// How a splitter shows a drag: not at all, by an inverted line, by resizing as it goes, or by a
// half-tone line.
VCL_ENUM(TResizeStyle, uint8_t, rsNone, rsLine, rsUpdate, rsPattern)
using TSplitterCanResizeEvent = TEvent<TObject*, int32_t&, bool&>;
VCL_EVENT_TYPE(TSplitterCanResizeEvent, "Sender, NewSize, Accept")

// A bar between aligned controls that the user drags to resize the control beside it on its
// aligned side (left of a left-aligned splitter, and so on). The new size keeps MinSize for that
// control and for the space left to the others; with AutoSnap a drag to below half of MinSize
// closes the control to nothing. OnCanResize may change the new size or refuse it; OnMoved comes
// after each resize. While dragging, the line drawn over the parent (ResizeStyle rsPattern or
// rsLine) shows where it will go, or the control follows live (rsUpdate); Esc cancels the drag.
class TSplitter : public TGraphicControl {
  VCL_CLASS(TSplitter, TGraphicControl)
 public:
  explicit TSplitter(TComponent* owner);
  ~TSplitter() override;

  bool AutoSnap() const { return FAutoSnap; }
  void SetAutoSnap(bool value) { FAutoSnap = value; }
  bool Beveled() const { return FBeveled; }
  void SetBeveled(bool value);
  int32_t MinSize() const { return FMinSize; }
  void SetMinSize(int32_t value) { FMinSize = std::max(1, value); }
  TResizeStyle ResizeStyle() const { return FResizeStyle; }
  void SetResizeStyle(TResizeStyle value) { FResizeStyle = value; }

  void Dispatch(TMessage& message) override;

  TSplitterCanResizeEvent OnCanResize;
  TNotifyEvent OnMoved;
  TNotifyEvent OnPaint;

 protected:
  void Paint() override;
  // The cursor follows the alignment: crVSplit across the top or bottom, crHSplit otherwise.
  void RequestAlign() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // Asks OnCanResize about a new size; false refuses it.
  virtual bool CanResizeTo(int32_t& newSize);
  virtual void Moved() { OnMoved(this); }

 private:
  bool Horizontal() const;  // aligned left or right: it moves sideways
  // The visible, enabled control next to the aligned side, or nullptr.
  TControl* FindNeighbour() const;
  int32_t NeighbourSize() const;
  // The neighbour's size for a pointer at (x, y), kept within MinSize and the largest size.
  int32_t SizeAt(int x, int y) const;
  void ResizeNeighbour();
  // Inverts the line at the place of the size being dragged to; drawn twice it is gone.
  void DrawLine();
  void StopSizing();

  bool FAutoSnap = true;
  bool FBeveled = false;
  int32_t FMinSize = 30;
  TResizeStyle FResizeStyle = TResizeStyle::rsPattern;
  TControl* FControl = nullptr;  // the neighbour while dragging
  TPoint FDownPos;
  int32_t FMaxSize = 0;
  int32_t FNewSize = 0;
  bool FLineVisible = false;
  TApplication::TInputHook FOuterHook;  // the input hook before the drag took Esc
};

// Runs OnTimer every Interval milliseconds through the message loop, while it is enabled,
// the interval is not 0 and a handler is assigned; in the designer too.
class TTimer : public TComponent {
  VCL_CLASS(TTimer, TComponent)
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  uint32_t Interval() const { return FInterval; }
  void SetInterval(uint32_t value);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(TNotifyEvent value);
  void Loaded() override;

 protected:
  virtual void Timer() { FOnTimer(this); }

 private:
  // Stops the window timer and starts it afresh when the timer should run.
  void UpdateTimer();

  bool FEnabled = true;
  uint32_t FInterval = 1000;
  TNotifyEvent FOnTimer;
  HWND FWindow = 0;
};

}  // namespace vcl
